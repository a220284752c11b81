/*
 * Computes one padded hole rect and uses it both to decide which touches are blocked and to build
 * the cover's triangles around it. Hit testing uses the whole hole, while drawing clips it to the
 * cover and may round its corners.
 */
#include "platform/ui/CutOutMask.h"

#include "platform/scene/DrawContext.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect CutOutMask::Hole() const {
  std::optional<Rect> hole;
  if (Node* node = target.Get()) {
    hole = node->Transform().WorldRect();
  } else {
    hole = holeRect;
  }
  // Return before the padding is applied, or a missing hole would gain a size of twice the
  // padding.
  if (!hole) return {};
  return {hole->x - holePadding, hole->y - holePadding, hole->width + 2 * holePadding,
          hole->height + 2 * holePadding};
}

bool CutOutMask::IsRaycastLocationValid(Vec2 world) const {
  Rect hole = Hole();
  bool blocked = !(hole.width > 0 && hole.height > 0 && hole.Contains(world));
  lastBlocked_ = blocked;
  onRaycast.Invoke(blocked);
  return blocked;
}

void CutOutMask::Draw(DrawContext& context) {
  vertices_.clear();
  indices_.clear();
  Color c = DrawColor();
  auto quad = [&](Vec2 lo, Vec2 hi) {
    // A hole touching an edge of the cover leaves an empty band there, which adds no vertices.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    int base = static_cast<int>(vertices_.size());
    for (Vec2 p : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) vertices_.push_back({p, c, {}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  };
  Rect cover = Transform().WorldRect();
  Rect hole = Rect::Intersect(Hole(), cover);
  if (hole.width <= 0 || hole.height <= 0) {
    quad(cover.Min(), cover.Max());
  } else {
    // Bands above and below the hole, then the sides beside it.
    quad({cover.x, hole.YMax()}, cover.Max());
    quad(cover.Min(), {cover.XMax(), hole.y});
    quad({cover.x, hole.y}, {hole.x, hole.YMax()});
    quad({hole.XMax(), hole.y}, {cover.XMax(), hole.YMax()});
    // Capping the radius at half the shorter side keeps neighbouring arcs from overlapping.
    float r = std::min({cornerRadius, hole.width / 2, hole.height / 2});
    if (r > 0) {
      // Each corner of the hole gets the piece between its square corner and the arc.
      const Vec2 corners[4] = {hole.Min(), {hole.XMax(), hole.y}, hole.Max(), {hole.x, hole.YMax()}};
      const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
      constexpr int kSteps = 8;
      for (int k = 0; k < 4; ++k) {
        Vec2 centre = corners[k] + Vec2{inward[k].x * r, inward[k].y * r};
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({corners[k], c, {}});
        // The first corner is the minimum one, whose arc runs from 180 to 270 degrees around a
        // centre r inward; each next corner starts 90 degrees later.
        float startAngle = 180.f + 90.f * k;
        for (int s = 0; s <= kSteps; ++s) {
          float a = (startAngle + 90.f * s / kSteps) * 3.14159265f / 180.f;
          vertices_.push_back({centre + Vec2{std::cos(a) * r, std::sin(a) * r}, c, {}});
        }
        // Nine arc points make eight triangles, all fanned from the square corner at base.
        for (int s = 0; s < kSteps; ++s)
          for (int i : {base, base + 1 + s, base + 2 + s}) indices_.push_back(i);
      }
    }
  }
  context.DrawTriangles(nullptr, vertices_, indices_);
}

}  // namespace platform
