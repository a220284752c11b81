/*
 * Turns pointer events into pans, zooms and taps through a small mode switch. OnPointerDown picks
 * the mode from the number of touches, OnDrag reports pans, Update reports zooms and runs down the
 * tap cooldown, and OnPointerUp clears the mode. The start position and distance move along after
 * each report, so listeners receive increments, not totals.
 */
#include "battle/level/DragBehavior.h"

#include "battle/level/LevelItem.h"
#include "foundation/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"

#include <cmath>

void DragBehavior::Awake() {
  levelItem = GetNode()->GetComponentInParent<LevelItem>();
}

platform::Vec2 DragBehavior::DragDelta(platform::Vec2 from, platform::Vec2 to) {
  platform::Vec2 delta{(to.x - from.x) / kDragDivisor, (to.y - from.y) / kDragDivisor};
  // Each axis is cut off on its own: a move from (100, 200) to (150, 201) gives 0.5 and 0.01, and
  // the 0.01 becomes 0.
  if (std::fabs(delta.x) < kDragDeadZone) delta.x = 0;
  if (std::fabs(delta.y) < kDragDeadZone) delta.y = 0;
  return delta;
}

float DragBehavior::TouchDistance(const platform::Input& input) {
  platform::Vec2 a = input.GetTouch(0).position, b = input.GetTouch(1).position;
  return std::hypot(a.x - b.x, a.y - b.y);
}

void DragBehavior::OnPointerDown(platform::PointerEventData& event) {
  isDrag = false;
  posStart = event.position;
  // Without an input object the event counts as one touch, so the two-touch branch can rely on
  // event.input being set.
  const int touches = event.input ? event.input->TouchCount() : 1;
  if (touches == 2) {
    opection = Opection::Scale;
    posStartPoint1 = event.input->GetTouch(0).position;
    posStartPoint2 = event.input->GetTouch(1).position;
    distancStart = TouchDistance(*event.input);
  } else if (touches == 1) {
    opection = Opection::Drag;
  }
}

void DragBehavior::OnDrag(platform::PointerEventData& event) {
  // Set in zoom mode too, so releasing after a pinch that moved is not taken for a tap.
  isDrag = true;
  if (opection != Opection::Drag) return;
  // Screen y runs down and the picture's y up.
  platform::Vec2 from{posStart.x, -posStart.y}, to{event.position.x, -event.position.y};
  // With y negated, a finger going up from 500 to 400 reports +1.
  ActionOnDrag.Invoke(DragDelta(from, to));
  posStart = event.position;
}

void DragBehavior::Update(float deltaTime) {
  if (clickCD > 0) clickCD -= deltaTime;
  if (opection != Opection::Scale) return;
  const platform::Input* input = platform::Engine::Get() ? &platform::Engine::Get()->GetInput() : nullptr;
  if (input == nullptr || input->TouchCount() < 2) return;
  const float distance = TouchDistance(*input);
  // The change since the last report: going from 200 to 230 pixels apart sends 30, and holding
  // still then sends 0.
  ActionOnScale.Invoke(distance - distancStart);
  distancStart = distance;
}

void DragBehavior::OnPointerUp(platform::PointerEventData& event) {
  if (!isDrag && clickCD <= 0) {
    if (LevelItem* level = levelItem.Get()) level->OnBtnClick(event.position);
    // The cooldown starts with each accepted tap, even if no level item was there to receive it.
    clickCD = GameConfig::LevelClickCD;
  }
  opection = Opection::None;
}
