/*
 * Records where the node has been and draws that path as a strip of triangles. LateUpdate ages,
 * drops and adds points; Draw rebuilds the vertices from them.
 */
#include "platform/ui/TrailRenderer.h"

#include "platform/scene/DrawContext.h"
#include "platform/scene/RectTransform.h"

namespace platform {

void TrailRenderer::LateUpdate(float deltaTime) {
  // Points are ordered newest first, so expired ones are found at the back.
  for (Point& p : points_) p.age += deltaTime;
  while (!points_.empty() && points_.back().age > time) points_.pop_back();
  if (!emitting) return;
  Vec2 here = Transform().Position().XY();
  if (points_.empty() || Vec2::Distance(points_.front().position, here) >= minVertexDistance) {
    points_.push_front({here, 0});
  } else {
    points_.front().position = here;  // the head follows the node between points
  }
}

void TrailRenderer::Draw(DrawContext& context) {
  if (points_.size() < 2 || time <= 0) return;
  vertices_.clear();
  indices_.clear();
  // Only the alpha of `color` counts here; the hue comes from startColor and endColor.
  Color tint = stateTint * Color{1, 1, 1, color.a};
  for (size_t i = 0; i < points_.size(); ++i) {
    Vec2 p = points_[i].position;
    Vec2 along = points_[i == 0 ? 1 : i].position - points_[i == 0 ? 0 : i - 1].position;
    if (i == 0) along = -along;
    float length = along.Length();
    Vec2 normal = length > 0 ? Vec2{-along.y / length, along.x / length} : Vec2{0, 1};
    // With time 0.5, an age of 0.25 gives t 0.5; widths 16 and 0 then give half 4.
    float t = Clamp01(points_[i].age / time);
    float half = Lerp(startWidth, endWidth, t) / 2;
    Color c = Color::Lerp(startColor, endColor, t) * tint;
    vertices_.push_back({p + normal * half, c, {}});
    vertices_.push_back({p - normal * half, c, {}});
    if (i == 0) continue;
    int b = static_cast<int>(i) * 2;
    // Two triangles join this point's pair to the previous one: for i = 1, 0 1 3 and 0 3 2.
    for (int k : {b - 2, b - 1, b + 1, b - 2, b + 1, b}) indices_.push_back(k);
  }
  context.DrawTriangles(nullptr, vertices_, indices_);
}

}  // namespace platform
