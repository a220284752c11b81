// PointerEventData: what a pointer handler is told about one pointer (a
// finger or the mouse) from press to release.
//
//   void OnPointerDown(platform::PointerEventData& e) override {
//     posStart = e.position;                      // screen pixels, y down
//     if (e.input->TouchCount() == 2) opection = Scale;
//   }
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace platform {

class Input;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;            // screen pixels, y down
  Vec2 delta;               // since the previous event of this pointer
  Vec2 pressPosition;       // where it went down
  Vec2 worldPosition;       // canvas units
  Vec2 pressWorldPosition;  // canvas units
  NodeRef pointerEnter;     // the raycast target under the pointer at the last event
  NodeRef pointerPress;     // the node that took the press
  NodeRef pointerDrag;      // the node that takes drags
  NodeRef pointerClick;     // the node a click on release goes to
  bool dragging = false;
  bool eligibleForClick = false;
  const Input* input = nullptr;  // touch count and positions
};

}  // namespace platform
