/*
 * Draws triangles given in the node's local space by moving them to world space first.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/scene/DrawContext.h"
#include "platform/scene/RectTransform.h"

namespace platform {

void UiGraphic::DrawLocal(DrawContext& context, const Texture* texture, std::vector<Vertex>& vertices,
                          std::span<const int> indices) const {
  if (vertices.empty() || indices.empty()) return;
  const Affine2& world = Transform().LocalToWorld();
  // Overwrites the caller's vertices, so they must be rebuilt before another call.
  for (Vertex& v : vertices) v.position = world.Apply(v.position);
  context.DrawTriangles(texture, vertices, indices);
}

}  // namespace platform
