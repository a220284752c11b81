/*
 * Turns mouse, wheel and finger events into pointer events on scene components. Mouse, fingers and
 * the two emulated pinch fingers all run through Press, Move and Release, told apart by id, so
 * handlers see one kind of pointer. Press picks the target nodes and stores them in pointers_,
 * Move turns enough travel into a drag, and Release sends up, click and end-drag. touches_ is the
 * parallel list that game code reads. Update belongs after the frame's events, since it ages the
 * touch phases and advances the count that release checks compare against.
 */
#include "platform/input/Input.h"

#include "platform/input/PointerHandlers.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace platform {

namespace {

// The nearest node from `start` upwards with a live component implementing H.
template <typename H>
H* FindHandler(Node* start, Node** owner = nullptr) {
  // Inactive or disabled components are passed over and the search goes on upwards. On one node,
  // the first matching component wins. A null start finds nothing.
  for (Node* n = start; n; n = n->Parent())
    for (const auto& c : n->Components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) {
        if (owner) *owner = n;
        return h;
      }
  return nullptr;
}

template <typename H>
Node* HandlerNode(Node* start) {
  Node* owner = nullptr;
  FindHandler<H>(start, &owner);
  return owner;
}

}  // namespace

void Input::MouseDown(Vec2 position, bool ctrl) {
  if (mouseDown_) return;
  mouseDown_ = true;
  // The mouse takes over from a wheel pinch: its fingers lift before the new press, so the touches
  // do not mix.
  if (pinch_ == PinchMode::Wheel) EndPinch();
  if (ctrl) return StartPinch(PinchMode::CtrlDrag, position);
  Press(kMouseId, position);
}

void Input::MouseMove(Vec2 position) {
  if (!mouseDown_) return;
  // The offset is measured from where ctrl was pressed. Moving 30 pixels right puts each finger 30
  // further out, so a span of 200 becomes 260.
  if (pinch_ == PinchMode::CtrlDrag) return MovePinch(position - pinchCenter_);
  Move(kMouseId, position);
}

void Input::MouseUp(Vec2 position) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  if (pinch_ == PinchMode::CtrlDrag) return EndPinch();
  Release(kMouseId, position);
}

void Input::MouseWheel(float notches, Vec2 position) {
  // Ignored while the button is down, so a wheel pinch cannot start during a mouse press or a ctrl
  // pinch.
  if (mouseDown_ || notches == 0) return;
  // Notches that come fast add up in one pinch. Closing the fingers past
  // each other would spread them again and zoom the other way: before they
  // come that close, they lift and a new pinch starts at its full span.
  const float step = notches * wheelStep;
  // With the defaults, four notches down bring the span from 200 to 40, which is still allowed. A
  // fifth would make it 0, so the pinch ends and a new one closes from 200 to 160.
  if (pinch_ == PinchMode::Wheel && pinchSpan + pinchWheelSpread_ + step < kMinWheelSpan) EndPinch();
  if (pinch_ == PinchMode::None) StartPinch(PinchMode::Wheel, position);
  // The lower bound matters for one big step: -5 notches ask for -200, but the spread stops at
  // -160 and leaves the fingers 40 apart.
  pinchWheelSpread_ = std::max(pinchWheelSpread_ + step, kMinWheelSpan - pinchSpan);
  pinchIdle_ = 0;
  // Each finger takes half the spread: one notch of 40 moves both by 20.
  MovePinch({pinchWheelSpread_ / 2, 0});
}

void Input::TouchDown(int fingerId, Vec2 position) {
  // Negative ids belong to the mouse and the pinch fingers. A second down for a finger already
  // held is dropped, which keeps its press position.
  if (fingerId < 0 || pointers_.contains(fingerId)) return;
  Press(fingerId, position);
}

void Input::TouchMove(int fingerId, Vec2 position) {
  if (fingerId >= 0) Move(fingerId, position);
}

void Input::TouchUp(int fingerId, Vec2 position) {
  if (fingerId >= 0) Release(fingerId, position);
}

void Input::Update(float deltaTime) {
  ++updates_;
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  // The idle time grows only during a wheel pinch, and each notch sets it back to 0.
  if (pinch_ == PinchMode::Wheel && (pinchIdle_ += deltaTime) >= wheelPinchRelease) EndPinch();
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return {};
  return touches_[index];
}

Node* Input::Raycast(Vec2 screen) const {
  std::vector<Node*> roots = scenes_.RootsInDrawOrder();
  return Raycaster::Raycast(roots, camera_.ScreenToWorldPoint(screen));
}

Touch* Input::FindTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::Press(int id, Vec2 position) {
  // StartPinch has already listed its fingers, so they are not added twice.
  if (!FindTouch(id)) touches_.push_back({id, position, {}, TouchPhase::Began});
  PointerEventData& e = pointers_[id] = PointerEventData{};
  e.pointerId = id;
  e.input = this;
  e.position = e.pressPosition = position;
  e.worldPosition = e.pressWorldPosition = camera_.ScreenToWorldPoint(position);
  Node* hit = Raycast(position);
  e.pointerEnter = hit;
  // Click and drag targets are fixed at press time; later events use these nodes even when the
  // pointer has moved elsewhere.
  e.pointerClick = HandlerNode<IPointerClickHandler>(hit);
  e.pointerDrag = HandlerNode<IDragHandler>(hit);
  e.eligibleForClick = true;
  if (Node* dragNode = e.pointerDrag.Get())
    if (auto* potential = FindHandler<IInitializePotentialDragHandler>(dragNode))
      potential->OnInitializePotentialDrag(e);
  Node* pressNode = nullptr;
  if (auto* down = FindHandler<IPointerDownHandler>(hit, &pressNode)) {
    // Set before the call, so the handler sees its own node in the event and Release knows whom to
    // send the up to.
    e.pointerPress = pressNode;
    down->OnPointerDown(e);
  }
}

void Input::Move(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerEventData& e = it->second;
  e.delta = position - e.position;
  e.position = position;
  e.worldPosition = camera_.ScreenToWorldPoint(position);
  if (Touch* t = FindTouch(id)) {
    t->deltaPosition = e.delta;
    t->position = position;
    t->phase = TouchPhase::Moved;
  }
  Node* dragNode = e.pointerDrag.Get();
  if (!dragNode) return;
  if (!e.dragging) {
    // Until the threshold is reached the pointer can still become a click. The move that reaches
    // it sends OnBeginDrag and then OnDrag, and rules the click out.
    if (Vec2::Distance(e.worldPosition, e.pressWorldPosition) < dragThreshold) return;
    e.dragging = true;
    e.eligibleForClick = false;
    if (auto* begin = FindHandler<IBeginDragHandler>(dragNode)) begin->OnBeginDrag(e);
    // The handler may have gone during OnBeginDrag.
    if (!(dragNode = e.pointerDrag.Get())) return;
  }
  if (auto* drag = FindHandler<IDragHandler>(dragNode)) drag->OnDrag(e);
}

void Input::Release(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A release at a new place counts as a move first, so a quick jump can still start a drag and
  // cancel the click.
  if (position != it->second.position) Move(id, position);
  PointerEventData e = it->second;  // handlers may press or release other pointers meanwhile
  // Gone before any handler runs, so a nested release of the same id does nothing.
  pointers_.erase(id);
  if (id == kMouseId || id == 0) {
    // A release stamped 7 is reported once Update has raised the count to 8, and no longer when it
    // reaches 9.
    primaryReleaseUpdate_ = updates_;
    primaryRelease_ = position;
  }
  if (Touch* t = FindTouch(id)) t->phase = TouchPhase::Ended;
  Node* hit = Raycast(position);
  e.pointerEnter = hit;

  if (Node* press = e.pointerPress.Get())
    if (auto* up = FindHandler<IPointerUpHandler>(press)) up->OnPointerUp(e);
  // Compares handler nodes, not the nodes hit: pressing a button's label and releasing on its
  // background is still a click on the button.
  if (e.eligibleForClick && e.pointerClick && HandlerNode<IPointerClickHandler>(hit) == e.pointerClick.Get())
    if (auto* click = FindHandler<IPointerClickHandler>(e.pointerClick.Get())) click->OnPointerClick(e);
  if (e.dragging)
    if (Node* drag = e.pointerDrag.Get())
      if (auto* end = FindHandler<IEndDragHandler>(drag)) end->OnEndDrag(e);
  // Removed only after the handlers, so during them the touch is still listed, with phase Ended.
  std::erase_if(touches_, [id](const Touch& t) { return t.fingerId == id; });
}

void Input::StartPinch(PinchMode mode, Vec2 center) {
  pinch_ = mode;
  pinchCenter_ = center;
  pinchWheelSpread_ = 0;
  pinchIdle_ = 0;
  Vec2 half{pinchSpan / 2, 0};
  // Both fingers are down before either press is dispatched, so handlers see two touches.
  touches_.push_back({kPinchFingerA, center - half, {}, TouchPhase::Began});
  touches_.push_back({kPinchFingerB, center + half, {}, TouchPhase::Began});
  Press(kPinchFingerA, center - half);
  Press(kPinchFingerB, center + half);
}

void Input::MovePinch(Vec2 offset) {
  // Finger B follows the offset, finger A mirrors it through the centre.
  Vec2 half{pinchSpan / 2, 0};
  // The offset is added to the starting half span, not to the last position, so each call must
  // pass the whole offset since the pinch began.
  Move(kPinchFingerA, pinchCenter_ - half - offset);
  Move(kPinchFingerB, pinchCenter_ + half + offset);
}

void Input::EndPinch() {
  if (pinch_ == PinchMode::None) return;
  // Cleared before the releases, so handlers see IsPinchEmulated() as false and a nested EndPinch
  // returns at once.
  pinch_ = PinchMode::None;
  for (int id : {kPinchFingerA, kPinchFingerB})
    if (Touch* t = FindTouch(id)) Release(id, t->position);
}

}  // namespace platform
