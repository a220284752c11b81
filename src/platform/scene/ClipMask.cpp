/*
 * Both answers are taken from the node's RectTransform at call time, so nothing is cached.
 */
#include "platform/scene/ClipMask.h"

#include "platform/scene/RectTransform.h"

namespace platform {

Rect ClipMask::ClipRect() const {
  return Transform().WorldRect();
}

bool ClipMask::Passes(Vec2 world) const {
  return Transform().ContainsWorldPoint(world);
}

}  // namespace platform
