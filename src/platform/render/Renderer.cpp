#include "platform/render/Renderer.h"

#include <atomic>

namespace platform {

Texture::Texture() {
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
}

void Renderer::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color) {
  // The Rect carries u0, v0, u1, v1; lower corners take v1 because v grows downwards.
  const float u0 = uv.x, v0 = uv.y, u1 = uv.width, v1 = uv.height;
  const Vertex vertices[4] = {
      {corners[0], color, {u0, v1}},
      {corners[1], color, {u1, v1}},
      {corners[2], color, {u1, v0}},
      {corners[3], color, {u0, v0}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, vertices, kIndices);
}

}  // namespace platform
