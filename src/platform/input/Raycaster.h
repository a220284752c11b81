// Raycaster: finds the topmost raycast target under a world point. Draw
// order decides: later roots, later siblings and children lie on top. A
// target is an enabled Graphic with raycastTarget on an active node, whose
// HitTest and raycast filters accept the point. Canvas groups that do not
// block raycasts hide their subtree from rays, and a clip mask hides the part
// of its subtree outside its rectangle.
//
//   platform::Node* hit = platform::Raycaster::Raycast(scenes.RootsInDrawOrder(), worldPoint);
#pragma once

#include "platform/core/Math.h"

#include <span>

namespace platform {

class Node;

class Raycaster {
 public:
  // The node of the topmost target, or nullptr.
  static Node* Raycast(std::span<Node* const> roots, Vec2 world);

 private:
  static Node* HitSubtree(Node& node, Vec2 world);
  static bool HitsOwnGraphic(const Node& node, Vec2 world);
};

}  // namespace platform
