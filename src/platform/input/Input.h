// Input: turns raw mouse and touch events (screen pixels, y down, as the
// window reports them) into pointer events on scene components, and keeps
// the list of current touches.
//
// A press goes to the nearest IPointerDownHandler above the topmost raycast
// target. Moving farther than dragThreshold canvas units from the press
// starts a drag (IBeginDragHandler, then IDragHandler on every move, and
// IEndDragHandler on release); a release without a drag on the same click
// handler is a click. The pressed left mouse button counts as one touch, so
// game code reads touches the same way on desktop and phone.
//
// Desktop pinch: the mouse wheel, or dragging with ctrl held, presses two
// emulated fingers around the pointer and moves them apart or together; a
// wheel pinch lifts its fingers after wheelPinchRelease seconds without wheel,
// and starts again at its full span before its fingers would meet.
//
//   platform::Input input(sceneManager, camera);
//   // from the window's event loop:
//   input.MouseDown({x, y}, ctrlHeld);  input.MouseMove({x, y});  input.MouseUp({x, y});
//   input.MouseWheel(wheelY, {x, y});
//   input.TouchDown(finger, {x, y});    input.TouchMove(finger, {x, y});  input.TouchUp(finger, {x, y});
//   input.Update(dt);                   // once a frame
//   if (input.TouchCount() == 2) distance = Vec2::Distance(input.GetTouch(0).position,
//   input.GetTouch(1).position);
#pragma once

#include "platform/core/Math.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Touch.h"

#include <map>
#include <vector>

namespace platform {

class Camera;
class Node;
class SceneManager;

class Input {
 public:
  static constexpr int kMouseId = -1;
  static constexpr int kPinchFingerA = -2;
  static constexpr int kPinchFingerB = -3;

  Input(const SceneManager& scenes, const Camera& camera) : scenes_(scenes), camera_(camera) {}

  float dragThreshold = 10;         // canvas units
  float pinchSpan = 200;            // pixels between the emulated fingers at the start
  float wheelStep = 40;             // pixels of spread per wheel notch
  float wheelPinchRelease = 0.25f;  // seconds
  // The closest a wheel pinch's fingers come; a notch that would close them
  // further starts a new pinch, so fast notches zoom the way the wheel turns.
  static constexpr float kMinWheelSpan = 40;

  void MouseDown(Vec2 position, bool ctrl = false);
  void MouseMove(Vec2 position);
  void MouseUp(Vec2 position);
  // Positive wheel spreads the fingers (zooms in).
  void MouseWheel(float notches, Vec2 position);
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  // Ages touch phases and ends an idle wheel pinch.
  void Update(float deltaTime);

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they went down; a default touch for a bad index.
  Touch GetTouch(int index) const;
  bool IsPinchEmulated() const { return pinch_ != PinchMode::None; }
  // The primary pointer (the mouse, or finger 0) was released in this frame's
  // dispatch, at that screen point: for code that watches every tap.
  bool PrimaryReleasedThisFrame() const { return primaryReleaseUpdate_ + 1 == updates_; }
  Vec2 PrimaryReleasePosition() const { return primaryRelease_; }
  // The topmost raycast target under a screen point.
  Node* Raycast(Vec2 screen) const;

 private:
  enum class PinchMode { None, Wheel, CtrlDrag };

  void Press(int id, Vec2 position);
  void Move(int id, Vec2 position);
  void Release(int id, Vec2 position);
  void StartPinch(PinchMode mode, Vec2 center);
  void MovePinch(Vec2 offset);
  void EndPinch();
  Touch* FindTouch(int id);

  const SceneManager& scenes_;
  const Camera& camera_;
  std::vector<Touch> touches_;
  std::map<int, PointerEventData> pointers_;
  bool mouseDown_ = false;
  PinchMode pinch_ = PinchMode::None;
  Vec2 pinchCenter_;
  float pinchWheelSpread_ = 0;
  float pinchIdle_ = 0;
  long long updates_ = 0;
  long long primaryReleaseUpdate_ = -2;
  Vec2 primaryRelease_;
};

}  // namespace platform
