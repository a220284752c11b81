// Waits: what a routine awaits between its steps.
//
//   co_await platform::WaitForSeconds(1.5);           // game time (scaled)
//   co_await platform::WaitForRealMilliseconds(200);  // real time, ignores scaling
//   co_await platform::NextFrame();                   // the next Update
//   co_await platform::EndOfFrame();                  // the next RoutineRunner::EndOfFrame
//   co_await platform::WaitUntil([&] { return view.IsOpen(); });  // checked each Update
//
// A routine reaches its runner through its promise, so these work in any Task that
// was started by a RoutineRunner or awaited from one. Each wait ends at the earliest
// at the next Update, even a zero one: a loop around a wait never spins in one frame.
#pragma once

#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

namespace detail {

// The predicate of a WaitUntil, and what it threw (rethrown inside the routine).
struct UntilCheck {
  std::function<bool()> predicate;
  std::exception_ptr error;
};

// Shared shape of the waits: never ready at once, resumed by the runner.
struct RunnerWait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

}  // namespace detail

struct WaitForSeconds : detail::RunnerWait {
  explicit WaitForSeconds(double gameSeconds) : seconds(gameSeconds) {}
  template <typename Awaiting>
  void await_suspend(std::coroutine_handle<Awaiting> leaf) const {
    const detail::RoutineContext& at = leaf.promise().context;
    at.runner->QueueGameTime(at.slot, leaf, seconds);
  }
  double seconds;
};

struct WaitForRealMilliseconds : detail::RunnerWait {
  explicit WaitForRealMilliseconds(int realMilliseconds) : milliseconds(realMilliseconds) {}
  template <typename Awaiting>
  void await_suspend(std::coroutine_handle<Awaiting> leaf) const {
    const detail::RoutineContext& at = leaf.promise().context;
    at.runner->QueueRealTime(at.slot, leaf, milliseconds / 1000.0);
  }
  int milliseconds;
};

struct NextFrame : detail::RunnerWait {
  template <typename Awaiting>
  void await_suspend(std::coroutine_handle<Awaiting> leaf) const {
    const detail::RoutineContext& at = leaf.promise().context;
    at.runner->QueueNextFrame(at.slot, leaf);
  }
};

struct EndOfFrame : detail::RunnerWait {
  template <typename Awaiting>
  void await_suspend(std::coroutine_handle<Awaiting> leaf) const {
    const detail::RoutineContext& at = leaf.promise().context;
    at.runner->QueueEndOfFrame(at.slot, leaf);
  }
};

// First checked at the next Update, never at once. If the predicate throws, the
// exception comes out of the co_await.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : check_{std::move(predicate), nullptr} {}
  WaitUntil(const WaitUntil&) = delete;
  WaitUntil& operator=(const WaitUntil&) = delete;

  bool await_ready() const noexcept { return false; }
  template <typename Awaiting>
  void await_suspend(std::coroutine_handle<Awaiting> leaf) {
    const detail::RoutineContext& at = leaf.promise().context;
    at.runner->QueueUntil(at.slot, leaf, &check_);
  }
  void await_resume() const {
    if (check_.error) std::rethrow_exception(check_.error);
  }

 private:
  detail::UntilCheck check_;
};

}  // namespace platform
