/*
 * Finds the topmost target by walking the scene against its draw order and stopping at the first
 * hit. Raycast goes through the roots from last to first, HitSubtree tries children before their
 * parent, and HitsOwnGraphic decides for a single node.
 */
#include "platform/input/Raycaster.h"

#include "platform/input/RaycastFilter.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"

namespace platform {

Node* Raycaster::Raycast(std::span<Node* const> roots, Vec2 world) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (*it)
      if (Node* hit = HitSubtree(**it, world)) return hit;
  return nullptr;
}

Node* Raycaster::HitSubtree(Node& node, Vec2 world) {
  if (!node.ActiveInHierarchy()) return nullptr;
  // One enabled group that lets rays through rules out the node itself as well as everything below
  // it.
  for (const CanvasGroup* group : node.GetComponents<CanvasGroup>())
    if (group->Enabled() && !group->blocksRaycasts) return nullptr;
  // A mask that rejects the point closes off only the children; the node's own graphic is still
  // tested below.
  bool childrenReachable = true;
  for (const ClipMask* mask : node.GetComponents<ClipMask>())
    if (mask->Enabled() && !mask->Passes(world)) childrenReachable = false;
  if (childrenReachable) {
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (Node* hit = HitSubtree(**it, world)) return hit;
  }
  return HitsOwnGraphic(node, world) ? &node : nullptr;
}

// One accepting graphic is enough for a hit, but a single enabled filter on the node can veto it.
// Filters are asked only once a graphic was hit.
bool Raycaster::HitsOwnGraphic(const Node& node, Vec2 world) {
  bool hit = false;
  for (const auto& component : node.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->Enabled() && graphic->raycastTarget && graphic->HitTest(world)) hit = true;
  }
  if (!hit) return false;
  for (const auto& component : node.Components()) {
    const auto* filter = dynamic_cast<const IRaycastFilter*>(component.get());
    if (filter && component->Enabled() && !filter->IsRaycastLocationValid(world)) return false;
  }
  return true;
}

}  // namespace platform
