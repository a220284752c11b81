/*
 * Sends quads and triangle lists down one path that updates the clip, tints a copy of the vertices
 * and counts the draw.
 */
#include "platform/scene/DrawContext.h"

namespace platform {

void DrawContext::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color) {
  // uv.x/uv.y are u0/v0, width/height hold u1/v1; v grows downwards, so the
  // lower corners take v1.
  float u0 = uv.x, v0 = uv.y, u1 = uv.width, v1 = uv.height;
  const Vertex quad[4] = {{corners[0], color, {u0, v1}},
                          {corners[1], color, {u1, v1}},
                          {corners[2], color, {u1, v0}},
                          {corners[3], color, {u0, v0}}};
  // The two triangles share the diagonal from lower-left to upper-right.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, quad, kIndices);
}

void DrawContext::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  ApplyClip();
  // The caller's vertices are read-only, so tinting needs a copy; the member buffer keeps its
  // capacity between draws.
  scratch_.assign(vertices.begin(), vertices.end());
  for (Vertex& v : scratch_) v.color = Tint(v.color);
  renderer_.DrawTriangles(texture, scratch_, indices);
  ++draws_;
}

void DrawContext::ApplyClip() {
  // The flag forces the first call through, since an empty clip_ already equals the initial
  // appliedClip_ before the renderer was told anything.
  if (clipApplied_ && appliedClip_ == clip_) return;
  renderer_.SetClip(clip_);
  appliedClip_ = clip_;
  clipApplied_ = true;
}

}  // namespace platform
