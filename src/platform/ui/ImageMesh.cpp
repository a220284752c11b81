/*
 * Turns a rect, its uv rectangle and a fill setting into triangles appended to one vertex list and
 * one index list. Each shape offsets its indices by the vertex count it started from, so several
 * can share a mesh. A vertex's uv follows from its place in the whole rect, so a partial fill cuts
 * the picture off instead of squeezing it.
 */
#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// The uv of a point inside `rect`: linear across the rect, v down.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 p) {
  // A rect without width or height gets fraction 0 instead of a division by zero. uv.width holds
  // the right edge, not an extent: with u from 0.25 to 0.75, a point halfway across gets 0.25 +
  // 0.5 * 0.5 = 0.5.
  float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  float fy = rect.height != 0 ? (rect.YMax() - p.y) / rect.height : 0;
  return {uv.x + fx * (uv.width - uv.x), uv.y + fy * (uv.height - uv.y)};
}

// Angle in degrees (counter-clockwise from +x) of the middle of a side.
float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      return 270;
  }
  return 90;
}

// Where a ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vec2 SquareBoundary(float degrees) {
  float r = degrees * kPi / 180;
  Vec2 d{std::cos(r), std::sin(r)};
  // Scaling the larger component to 1 lands on the edge: 30 degrees gives (0.866, 0.5), scaled to
  // (1, 0.577). That component is at least about 0.707, so the divisor is never zero.
  float t = 1 / std::max(std::fabs(d.x), std::fabs(d.y));
  return d * t;
}

}  // namespace

void ImageMesh::AddVertex(const Rect& rect, const Rect& uv, Vec2 p, Color color) {
  vertices.push_back({p, color, UvAt(rect, uv, p)});
}

void ImageMesh::Quad(const Rect& rect, const Rect& uv, Color color) {
  int base = static_cast<int>(vertices.size());
  AddVertex(rect, uv, rect.Min(), color);
  AddVertex(rect, uv, {rect.XMax(), rect.y}, color);
  AddVertex(rect, uv, rect.Max(), color);
  AddVertex(rect, uv, {rect.x, rect.YMax()}, color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void ImageMesh::Sliced(const Rect& rect, const Rect& uv, SpriteBorder border, SpriteBorder uvBorder,
                       Color color) {
  // Borders of 30 and 30 in a width of 40 scale by 40 / 60 to 20 each, leaving no middle column.
  // uvBorder is not scaled, so the corner pictures are squeezed, not cropped.
  float sx = border.left + border.right > rect.width ? rect.width / (border.left + border.right) : 1;
  float sy = border.bottom + border.top > rect.height ? rect.height / (border.bottom + border.top) : 1;
  const float xs[4] = {rect.x, rect.x + border.left * sx, rect.XMax() - border.right * sx, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + border.bottom * sy, rect.YMax() - border.top * sy, rect.YMax()};
  // uv columns left to right, rows bottom to top (v runs the other way).
  const float us[4] = {uv.x, uv.x + uvBorder.left, uv.width - uvBorder.right, uv.width};
  const float vs[4] = {uv.height, uv.height - uvBorder.bottom, uv.y + uvBorder.top, uv.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect cell = Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
      if (cell.width <= 0 || cell.height <= 0) continue;
      Rect cellUv{us[col], vs[row + 1], us[col + 1], vs[row]};
      Quad(cell, cellUv, color);
    }
  }
}

void ImageMesh::Linear(const Rect& rect, const Rect& uv, bool horizontal, FillOrigin origin, float amount,
                       Color color) {
  amount = Clamp01(amount);
  if (amount <= 0) return;
  Rect part = rect;
  if (horizontal) {
    part.width = rect.width * amount;
    if (origin == FillOrigin::Right) part.x = rect.XMax() - part.width;
  } else {
    part.height = rect.height * amount;
    if (origin == FillOrigin::Top) part.y = rect.YMax() - part.height;
  }
  int base = static_cast<int>(vertices.size());
  for (Vec2 p : {part.Min(), Vec2{part.XMax(), part.y}, part.Max(), Vec2{part.x, part.YMax()}})
    AddVertex(rect, uv, p, color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void ImageMesh::Radial360(const Rect& rect, const Rect& uv, FillOrigin origin, bool clockwise, float amount,
                          Color color) {
  amount = Clamp01(amount);
  if (amount <= 0) return;
  // The sweep runs in a unit square and is stretched onto the rect, so a
  // quarter of the amount always covers a quarter of the rect.
  Vec2 centre = rect.Center();
  Vec2 half = rect.Size() * 0.5f;
  auto place = [&](Vec2 unit) { return Vec2{centre.x + unit.x * half.x, centre.y + unit.y * half.y}; };

  float start = OriginAngle(origin);
  float sweep = amount * 360 * (clockwise ? -1 : 1);
  std::vector<Vec2> rim{SquareBoundary(start)};
  // Square corners lie at 45 + 90k degrees; add those the sweep passes.
  float step = clockwise ? -90.f : 90.f;
  // The first corner past the start in the direction of the sweep: from Top (90) that is 45
  // clockwise or 135 counter-clockwise.
  float corner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
  if (corner == start) corner += step;
  // Without the corners a straight chord would cut them off. Half a turn clockwise from Top ends
  // at -90 and passes 45 and -45, so the rim gets four points. The strict comparison leaves out a
  // corner that is itself the end, as the end is added below.
  for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step)
    rim.push_back(SquareBoundary(corner));
  rim.push_back(SquareBoundary(start + sweep));

  int base = static_cast<int>(vertices.size());
  AddVertex(rect, uv, centre, color);
  for (Vec2 unit : rim) AddVertex(rect, uv, place(unit), color);
  // A fan around the centre at base: rim point k is vertex base + 1 + k, so four rim points give
  // three triangles.
  for (int i = 1; i < static_cast<int>(rim.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

float ImageMesh::Area() const {
  float total = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
         c = vertices[indices[i + 2]].position;
    // Half the cross product; its sign is dropped because clockwise sweeps wind the opposite way
    // to quads.
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return total;
}

}  // namespace platform
