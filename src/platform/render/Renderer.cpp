#include "platform/render/Renderer.h"

namespace platform {

void Renderer::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color) {
  // Lower corners take the bottom of the uv rectangle, because v grows downwards.
  const Vertex vertices[4] = {
      {corners[0], color, {uv.x, uv.YMax()}},
      {corners[1], color, {uv.XMax(), uv.YMax()}},
      {corners[2], color, {uv.XMax(), uv.y}},
      {corners[3], color, {uv.x, uv.y}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, vertices, kIndices);
}

}  // namespace platform
