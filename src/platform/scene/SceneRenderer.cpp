/*
 * Draws node trees depth first, handing alpha and clip down by value so that a change in one
 * branch does not reach its siblings. The shared DrawContext has both set anew at each node before
 * its graphics draw.
 */
#include "platform/scene/SceneRenderer.h"

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"

namespace platform {

int SceneRenderer::Render(Renderer& renderer, std::span<Node* const> roots) {
  drawn_ = 0;
  DrawContext context(renderer);
  for (Node* root : roots)
    if (root) Walk(*root, context, 1, std::nullopt);
  if (context.clipApplied_ && context.appliedClip_) renderer.SetClip(std::nullopt);
  return drawn_;
}

void SceneRenderer::Walk(const Node& node, DrawContext& context, float alpha, std::optional<Rect> clip) {
  if (!node.ActiveInHierarchy()) return;
  // A group of 0.5 inside another of 0.5 gives 0.25; with ignoreParentGroups it gives 0.5.
  for (const CanvasGroup* group : node.GetComponents<CanvasGroup>())
    if (group->Enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  if (alpha <= 0) return;

  context.alpha_ = alpha;
  context.clip_ = clip;
  for (const auto& component : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled()) continue;
    // Only this graphic is skipped; children may still reach into the clip, so the walk goes on.
    if (clip && !clip->Overlaps(node.Transform().WorldRect())) continue;
    graphic->Draw(context);
    ++drawn_;
  }

  // Masks are read after drawing, so a node's own graphics keep the clip from above.
  for (const ClipMask* mask : node.GetComponents<ClipMask>()) {
    if (!mask->Enabled()) continue;
    Rect own = mask->ClipRect();
    clip = clip ? Rect::Intersect(*clip, own) : own;
  }
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;
  for (const auto& child : node.Children()) Walk(*child, context, alpha, clip);
}

}  // namespace platform
