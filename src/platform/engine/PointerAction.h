// PointerAction: one raw pointer happening waiting for the frame's input step.
// The window's event loop and the headless harness both queue them on the
// Engine, which hands them to Input at the start of the next frame, so real
// and scripted taps take exactly the same path.
//
//   engine.QueuePointer({platform::PointerKind::MouseDown, {270, 480}});
//   engine.QueuePointer({platform::PointerKind::MouseUp, {270, 480}});
#pragma once

#include "platform/core/Math.h"

namespace platform {

enum class PointerKind { MouseDown, MouseMove, MouseUp, Wheel, TouchDown, TouchMove, TouchUp };

struct PointerAction {
  PointerKind kind = PointerKind::MouseMove;
  Vec2 position;      // screen pixels, y down (window coordinates)
  int finger = 0;     // touches only
  float wheel = 0;    // notches, Wheel only
  bool ctrl = false;  // MouseDown only: ctrl held starts the desktop pinch
};

}  // namespace platform
