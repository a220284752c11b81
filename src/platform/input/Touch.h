// Touch: one finger (or the pressed mouse, or an emulated pinch finger) as
// Input reports it, in screen pixels with y down.
//
//   for (int i = 0; i < input.TouchCount(); ++i) {
//     platform::Touch t = input.GetTouch(i);
//     if (t.phase == platform::TouchPhase::Moved) pan(t.deltaPosition);
//   }
#pragma once

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;  // >= 0 for real fingers; the mouse and emulated fingers are negative
  Vec2 position;
  Vec2 deltaPosition;  // since the last move event
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
