/*
 * Turns drag events into movement of the content's anchored position, and between drags lets it
 * glide on or springs it back to its limits. A drag records where pointer and content started and
 * places the content from those two. LateUpdate meanwhile turns the motion it sees into velocity,
 * which carries the content once the drag ends. Edge checks go through CalculateOffset, which
 * compares content and viewport in the viewport's own space. LateUpdate also raises
 * onValueChanged, by comparing with the position it last saw.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

float Axis(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float& Axis(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far an elastic edge gives for a pull of `over` beyond it.
float RubberDelta(float over, float viewSize) {
  // The result grows ever more slowly and stays below viewSize: a pull of 100 in a view of 500
  // gives about 49.5. An empty view would divide by zero, so it gives nothing.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // Approximates exp(-x), so the approach stays stable on long frames.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True once the step reaches or passes the target from either side; landing on it with no speed
  // prevents an overshoot.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

}  // namespace

void ScrollRect::Awake() {
  if (!content && !contentPath.empty()) content = GetNode()->Find(contentPath);
  if (!viewport && !viewportPath.empty()) viewport = GetNode()->Find(viewportPath);
}

Node* ScrollRect::View() const {
  Node* view = viewport.Get();
  return view ? view : GetNode();
}

Vec2 ScrollRect::ContentPosition() const {
  Node* c = content.Get();
  return c ? c->Transform().AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Node* c = content.Get();
  if (!c) return;
  Vec2 current = c->Transform().AnchoredPosition();
  // A locked axis keeps its current value, so callers may pass both axes. No limits are applied
  // here.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  c->Transform().SetAnchoredPosition(position);
}

Rect ScrollRect::ViewBounds() const {
  return View()->Transform().GetRect();
}

Rect ScrollRect::ContentBounds() const {
  Node* c = content.Get();
  if (!c) return {};
  Vec2 corners[4];
  c->Transform().GetWorldCorners(corners);
  const RectTransform& view = View()->Transform();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
  for (Vec2 corner : corners) {
    // Taking the extremes of all four corners keeps the box right when the content is scaled or
    // rotated relative to the view.
    Vec2 p = view.InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds(), bounds = ContentBounds();
  bounds.x += delta.x;
  bounds.y += delta.y;
  if (horizontal) {
    // With a view from x 0 to 100 and content 300 wide starting at 20, the offset is -20. Content
    // already past both edges needs none.
    if (bounds.width <= view.width || bounds.x > view.x) {
      offset.x = view.x - bounds.x;  // short content keeps to the left edge
    } else if (bounds.XMax() < view.XMax()) {
      offset.x = view.XMax() - bounds.XMax();
    }
  }
  if (vertical) {
    if (bounds.height <= view.height || bounds.YMax() < view.YMax()) {
      offset.y = view.YMax() - bounds.YMax();  // short content keeps to the top
    } else if (bounds.y > view.y) {
      offset.y = view.y - bounds.y;
    }
  }
  return offset;
}

Vec2 ScrollRect::PointerInView(const PointerEventData& event) const {
  return View()->Transform().InverseTransformPoint(event.worldPosition);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
  // Content slower than kStopSpeed still allows the click; its remaining speed is cleared only if
  // a drag begins.
  if (!IsActiveAndEnabled() || velocity.Length() <= kStopSpeed) return;
  StopMovement();
  event.eligibleForClick = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!IsActiveAndEnabled() || !content) return;
  dragging_ = true;
  velocity = {};
  pointerStart_ = PointerInView(event);
  contentStart_ = ContentPosition();
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !IsActiveAndEnabled()) return;
  // Measured from the start of the drag, not from the last event, so the rubber resistance below
  // does not build up from event to event.
  Vec2 position = contentStart_ + (PointerInView(event) - pointerStart_);
  Vec2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    // The offset has already put the content back on its edge; subtracting the rubber amount,
    // which has the offset's sign, lets it out again by the softened distance.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate(float deltaTime) {
  if (!content || deltaTime <= 0) return;
  Vec2 position = ContentPosition();
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity, axis);
      // The spring takes over from inertia on an axis that is out of bounds, and starts from the
      // glide's speed because both share velocity.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float p = Axis(position, axis);
        Axis(position, axis) = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, deltaTime);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to deltaTime makes the slowdown independent of frame rate: at 60 frames a
        // second, 0.135 leaves about 0.967 of the speed per frame.
        v *= std::pow(decelerationRate, deltaTime);
        if (std::fabs(v) < 1) v = 0;
        Axis(position, axis) += v * deltaTime;
      } else {
        v = 0;
      }
    }
    // The bounds still reflect the position not yet changed, so the planned move is passed as the
    // delta.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
  }
  Vec2 now = ContentPosition();
  if (dragging_ && inertia && hasPrevious_) {
    Vec2 speed = (now - previousPosition_) / deltaTime;
    // Blends over several frames, about a sixth per frame at 60 a second, so one jerky frame does
    // not set the glide, and holding still before release lets the speed die away.
    velocity = Vec2::Lerp(velocity, speed, std::min(1.f, deltaTime * 10));
  }
  // Comparing positions also catches moves made by code between two updates. The first update has
  // nothing to compare with and only records.
  if (hasPrevious_ && now != previousPosition_) onValueChanged.Invoke(NormalizedPosition());
  previousPosition_ = now;
  hasPrevious_ = true;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect view = ViewBounds(), bounds = ContentBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float viewMin = Axis(view.Min(), axis), contentMin = Axis(bounds.Min(), axis);
    float spare = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    // With a view starting at 0, a spare length of 1000 and content starting at -250, this gives
    // 0.25. Content that fits has no range to divide by, so it reports one end or the other.
    Axis(out, axis) = spare <= 0 ? (viewMin > contentMin ? 1.f : 0.f) : (viewMin - contentMin) / spare;
  }
  return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  Rect view = ViewBounds(), bounds = ContentBounds();
  float spare = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
  // The inverse of NormalizedPosition: 0.25 of a spare 1000 wants the content to start 250 before
  // the view. The value is not clamped.
  float wantedMin = Axis(view.Min(), axis) - value * spare;
  Vec2 position = ContentPosition();
  Axis(position, axis) += wantedMin - Axis(bounds.Min(), axis);
  SetContentPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  // The second call reads the bounds and position afresh, so it keeps what the first one set.
  SetNormalizedAxis(0, position.x);
  SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedAxis(0, x);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedAxis(1, y);
}

}  // namespace platform
