/*
 * Tells layout code how large a child would like to be and whether it counts at all. A disabled
 * LayoutElement is treated as absent in both answers.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

float LayoutElement::PreferredSize(const Node& node, int axis, bool rectFallback) {
  if (const auto* e = node.GetComponent<LayoutElement>(); e && e->Enabled()) {
    float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // Each axis falls through by itself: with preferredWidth 100 and preferredHeight -1, only the
    // height is asked of the node's first enabled LayoutSource.
    if (v >= 0) return v;
  }
  for (const auto& c : node.Components()) {
    if (!c->Enabled()) continue;
    if (const auto* source = dynamic_cast<const LayoutSource*>(c.get()))
      return axis == 0 ? source->PreferredWidth() : source->PreferredHeight();
  }
  if (!rectFallback) return 0;
  Rect rect = node.Transform().GetRect();
  return axis == 0 ? rect.width : rect.height;
}

bool LayoutElement::TakesPart(const Node& node) {
  if (!node.ActiveSelf()) return false;
  const auto* e = node.GetComponent<LayoutElement>();
  return !(e && e->Enabled() && e->ignoreLayout);
}

}  // namespace platform
