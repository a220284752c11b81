/*
 * Keeps one state index and one clock against a shared, read-only controller. Step drives each
 * frame, while Play and both transition methods go through Enter, which switches state, rewinds
 * the clock, poses the node and only then tells the listeners. Those callbacks may call back into
 * this object, so the new state is in place before they run.
 */
#include "platform/scene/Animator.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace platform {

// Set triggers survive a change of controller. No exit is reported for the old state, and an
// inactive animator stays at -1 until OnEnable enters the default state.
void Animator::SetController(AnimatorControllerRef controller) {
  controller_ = std::move(controller);
  state_ = -1;
  time_ = 0;
  if (controller_ && IsActiveAndEnabled()) Enter(controller_->defaultState, false);
}

bool Animator::Play(const std::string& state) {
  int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator on '{}': no state \"{}\"", GetNode() ? GetNode()->Path() : "", state);
    return false;
  }
  Enter(index, true);
  return true;
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  return controller_ && state_ >= 0 ? controller_->states[state_].name : kNone;
}

bool Animator::IsStateFinished() const {
  if (!controller_ || state_ < 0) return false;
  const AnimationClip* clip = controller_->ClipOf(state_);
  // A state without a clip counts as finished at once, so an exit-time transition can leave it in
  // the same step that entered it.
  return !controller_->states[state_].loop && (!clip || time_ >= clip->length);
}

int Animator::AddStateExitListener(StateExitListener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

// A listener removed during a notification is still called in that round, because Enter walks a
// copy.
void Animator::RemoveStateExitListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Animator::OnEnable() {
  triggers_.clear();
  state_ = -1;
  if (controller_) Enter(controller_->defaultState, false);
}

void Animator::Step(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  // Keep the controller alive even if a listener swaps it out mid-step.
  AnimatorControllerRef keep = controller_;
  TakeTriggerTransition();
  // A listener may have installed another controller; its clock then starts with the next step
  // instead of taking this one's delta.
  if (controller_ != keep || state_ < 0) return;
  const AnimatorState& state = controller_->states[state_];
  const AnimationClip* clip = controller_->ClipOf(state_);
  float length = clip ? clip->length : 0;
  time_ += deltaTime * speed * state.speed;
  // With length 0.25, a time of 0.3 wraps to 0.05 in a loop, but is held at 0.25 when played once,
  // which is what IsStateFinished tests for.
  if (state.loop && length > 0)
    time_ = std::fmod(time_, length);
  else if (time_ > length)
    time_ = length;
  ApplyCurrent();
  if (IsStateFinished()) TakeExitTimeTransition();
}

void Animator::Enter(int state, bool notifyExit) {
  // Copied by value, since state_ changes next and a listener may replace the controller that owns
  // the name.
  std::string left = notifyExit && state_ >= 0 ? controller_->states[state_].name : std::string();
  state_ = state;
  time_ = 0;
  ApplyCurrent();
  if (left.empty()) return;
  // Copy: a listener may add or remove listeners.
  auto listeners = listeners_;
  for (const auto& [id, listener] : listeners)
    if (listener) listener(left);
}

bool Animator::TakeTriggerTransition() {
  for (const AnimatorTransition& t : controller_->transitions) {
    if (t.trigger.empty() || (t.from >= 0 && t.from != state_) || !triggers_.contains(t.trigger)) continue;
    // Erased before Enter, so a listener that sets the same trigger again keeps it for a later
    // step. The first match in list order wins.
    triggers_.erase(t.trigger);
    Enter(t.to, true);
    return true;
  }
  return false;
}

bool Animator::TakeExitTimeTransition() {
  for (const AnimatorTransition& t : controller_->transitions) {
    if (!t.exitTime || t.from != state_) continue;
    if (!t.trigger.empty() && !triggers_.contains(t.trigger)) continue;
    triggers_.erase(t.trigger);
    Enter(t.to, true);
    return true;
  }
  return false;
}

void Animator::ApplyCurrent() {
  const AnimationClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
  if (clip && GetNode()) clip->Apply(*GetNode(), time_);
}

}  // namespace platform
