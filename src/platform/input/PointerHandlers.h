// Pointer handlers: interfaces a component implements to receive pointer
// events. An event goes to the nearest node, from the hit target upwards,
// with an active, enabled component implementing the matching interface.
//
//   class DragBehavior : public platform::Component,
//                        public platform::IPointerDownHandler,
//                        public platform::IDragHandler,
//                        public platform::IPointerUpHandler { ... };
//
// These seven interfaces form one family and live together in this header.
#pragma once

#include "platform/input/PointerEventData.h"

namespace platform {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and release on the same handler that never turned into a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

// A press that may become a drag, told at the press to the handler that
// would drag (before any down handler): a list that still glides stops here,
// and clears event.eligibleForClick so that the tap presses nothing under it.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace platform
