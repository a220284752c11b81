/*
 * Implements the tween handle as a thin layer over a weakly held core. A call first turns the weak
 * reference into a strong one and checks that the core has not been killed; queries, ease, target
 * and callbacks need no more than that. Timing and control calls also refuse a tween nested in a
 * sequence, because the sequence has already fixed its start and length. Killing here just marks
 * the core, and the Tweener drops it from its list later.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {

TweenCore::Callback Wrap(std::function<void()> callback) {
  // An empty function becomes null, so passing one clears a callback set earlier.
  if (!callback) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(callback));
}

// A killed core can outlive its kill until the Tweener sweeps, so a successful lock alone does not
// prove that it is live.
std::shared_ptr<TweenCore> Live(const std::weak_ptr<TweenCore>& weak) {
  std::shared_ptr<TweenCore> core = weak.lock();
  return core && core->IsLive() ? core : nullptr;
}

// The slot is a pointer to member, which lets the four callback setters share this check. Setting
// a callback replaces the previous one.
void Assign(const std::weak_ptr<TweenCore>& weak, TweenCore::Callback TweenCore::*slot,
            std::function<void()> callback) {
  if (auto core = Live(weak)) (*core).*slot = Wrap(std::move(callback));
}

}  // namespace

std::shared_ptr<TweenCore> Tween::Controllable(const char* action) const {
  std::shared_ptr<TweenCore> core = Live(core_);
  if (core && core->nested) {
    Log::Warning("tween: {} refused, the tween is driven by its sequence", action);
    return nullptr;
  }
  return core;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto core = Controllable("SetDelay")) {
    if (!std::isfinite(seconds) || seconds < 0) {
      Log::Warning("tween: delay {} taken as 0", seconds);
      seconds = 0;
    }
    core->delay = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto core = Controllable("SetLoops")) {
    // Negative counts collapse to -1, the endless mark: -5 becomes -1, 0 becomes 1, and 3 stays 3.
    core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = Live(core_)) core->ease = ease;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  // The pointer serves as a key for comparison; it is stored without taking ownership of the
  // object.
  if (auto core = Live(core_)) core->target = target;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  Assign(core_, &TweenCore::onStart, std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  Assign(core_, &TweenCore::onUpdate, std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  Assign(core_, &TweenCore::onComplete, std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  Assign(core_, &TweenCore::onKill, std::move(callback));
  return *this;
}

void Tween::Pause() {
  if (auto core = Controllable("Pause")) core->playing = false;
}

void Tween::Play() {
  if (auto core = Controllable("Play")) core->playing = true;
}

void Tween::Kill(bool complete) {
  auto core = Controllable("Kill");
  if (!core) return;
  // Completion comes first because GotoEnd does nothing on a killed core. If OnComplete kills the
  // tween itself, the MarkKilled below returns early and OnKill does not fire twice.
  if (complete) core->GotoEnd();
  core->MarkKilled();
}

bool Tween::IsActive() const {
  return Live(core_) != nullptr;
}

bool Tween::IsPlaying() const {
  auto core = Live(core_);
  return core && core->playing;
}

float Tween::Elapsed() const {
  auto core = Live(core_);
  return core ? core->elapsed : 0;
}

float Tween::Duration() const {
  auto core = Live(core_);
  return core ? core->duration : 0;
}

float Tween::Delay() const {
  auto core = Live(core_);
  return core ? core->delay : 0;
}

int Tween::Loops() const {
  auto core = Live(core_);
  return core ? core->loops : 0;
}

const void* Tween::Target() const {
  auto core = Live(core_);
  return core ? core->target : nullptr;
}

bool Tween::operator==(const Tween& other) const {
  // Compares the owned control block and not the pointer, so copies of a handle stay equal after
  // the core is gone. Two empty handles are equal too.
  return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace platform
