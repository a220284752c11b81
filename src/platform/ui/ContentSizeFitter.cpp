/*
 * Replaces the node's size on the fitted axes with the preferred size, leaving the other axis as
 * it was.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutElement.h"

#include <cmath>

namespace platform {

bool ContentSizeFitter::Apply() {
  RectTransform& rt = Transform();
  Rect rect = rt.GetRect();
  Vec2 size = rect.Size();
  if (horizontalFit == FitMode::PreferredSize) size.x = LayoutElement::PreferredSize(*GetNode(), 0);
  if (verticalFit == FitMode::PreferredSize) size.y = LayoutElement::PreferredSize(*GetNode(), 1);
  // Differences below 0.001 on both axes count as unchanged, so float noise reports no resize.
  if (std::fabs(size.x - rect.width) < 1e-3f && std::fabs(size.y - rect.height) < 1e-3f) return false;
  rt.SetSize(size);
  return true;
}

}  // namespace platform
