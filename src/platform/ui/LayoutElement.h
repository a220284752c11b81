// LayoutElement: overrides what layout groups read from a child — its
// preferred width or height (negative: not overridden) — or keeps the child
// out of layout altogether.
//
//   auto* e = row->AddComponent<platform::LayoutElement>();
//   e->preferredHeight = 135;
//   badge->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Node;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;

  // The preferred size of any node on one axis (0 = width, 1 = height): a
  // LayoutElement override, else a LayoutSource on the node, else its rect
  // (or 0 without rectFallback, so that a group sizing it stays stable).
  static float PreferredSize(const Node& node, int axis, bool rectFallback = true);
  // Active, and not marked ignoreLayout.
  static bool TakesPart(const Node& node);
};

}  // namespace platform
