/*
 * A hit counts anywhere in the node's rectangle, whatever is drawn there.
 */
#include "platform/scene/Graphic.h"

#include "platform/scene/RectTransform.h"

namespace platform {

bool Graphic::HitTest(Vec2 world) const {
  return Transform().ContainsWorldPoint(world);
}

}  // namespace platform
