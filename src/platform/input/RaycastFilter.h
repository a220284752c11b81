// IRaycastFilter: lets a component on a raycast target refuse hits at some
// points, so the ray passes on to what lies below (the new-player guide's
// cut-out mask lets taps through its hole this way).
//
//   class CutoutMask : public platform::Graphic, public platform::IRaycastFilter {
//     bool IsRaycastLocationValid(platform::Vec2 world) const override { return !hole.Contains(world); }
//   };
#pragma once

#include "platform/core/Math.h"

namespace platform {

class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  // False: the point does not hit this target.
  virtual bool IsRaycastLocationValid(Vec2 world) const = 0;
};

}  // namespace platform
