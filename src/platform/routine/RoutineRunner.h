// RoutineRunner: runs routines (Task<void>) across frames on the main thread.
//
// The engine steps it once per frame with the absolute game time (scaled) and real
// time; it has no clock of its own, so a headless run drives it with a virtual clock.
//
//   platform::RoutineRunner runner;
//   platform::TaskHandle h = runner.Start(Countdown());  // runs to its first wait now
//   while (running) {
//     runner.Update(gameSeconds, realSeconds);  // resumes routines whose waits are over
//     ... draw ...
//     runner.EndOfFrame();                      // resumes routines awaiting EndOfFrame()
//   }
//
// Rules:
// - A wait never completes inside the call that started it: the earliest a routine
//   resumes is the next Update (EndOfFrame() for end-of-frame waits).
// - Update resumes, in this order: routines that awaited NextFrame() (in the order
//   they began waiting); routines whose future was set or that were unpaused with a
//   finished wait; game-time waits that are due (earliest wake first, ties in the
//   order they began); real-time waits likewise; WaitUntil predicates that hold.
// - Times are those of the latest Update (or the constructor's before the first).
// - Pausing does not extend waits: game-time waits measure game time. A wait that
//   ends while its routine is paused completes at the first Update after Unpause.
//   WaitUntil predicates are not checked while paused.
// - Start and Stop are safe at any moment on the main thread, also from routines
//   during Update or from a routine's destructors. A routine that stops itself ends at
//   its next suspension.
// - An exception escaping a routine ends it and is logged as an error.
// - Destroying the runner destroys every routine.
#pragma once

#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct UntilCheck;
}

class RoutineRunner {
 public:
  explicit RoutineRunner(double gameSeconds = 0.0, double realSeconds = 0.0);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine synchronously until its first suspension.
  TaskHandle Start(Task<void> task);
  void Update(double gameSeconds, double realSeconds);
  void EndOfFrame();
  // Resumes only the routines whose future was set since the last step (in the
  // order they were woken), so that a chain of loads goes on within one frame:
  // the engine calls it after its asset loader completed requests. Returns how
  // many were due.
  std::size_t ResumeWoken();
  void StopAll();

  std::size_t Count() const { return live_; }
  double GameSeconds() const { return gameNow_; }
  double RealSeconds() const { return realNow_; }

  // Suspension points for the awaitables in Waits.h and Future.h; game code awaits
  // those instead. `leaf` is the innermost suspended task of the routine in `slot`.
  void QueueGameTime(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds);
  void QueueRealTime(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds);
  void QueueNextFrame(std::uint32_t slot, std::coroutine_handle<> leaf);
  void QueueEndOfFrame(std::uint32_t slot, std::coroutine_handle<> leaf);
  void QueueUntil(std::uint32_t slot, std::coroutine_handle<> leaf, detail::UntilCheck* check);
  // Parks the routine until Wake(slot, returned id); a stale id is ignored.
  std::uint64_t QueueWake(std::uint32_t slot, std::coroutine_handle<> leaf);
  void Wake(std::uint32_t slot, std::uint64_t waitId);

 private:
  friend class TaskHandle;
  using RootHandle = std::coroutine_handle<detail::TaskPromise<void>>;

  struct Routine {
    RootHandle root;
    std::coroutine_handle<> leaf;
    std::uint64_t waitId = 0;  // the wait it is parked on; 0 while running or free
    std::uint32_t generation = 0;
    bool alive = false;
    bool running = false;
    bool paused = false;
    bool parked = false;  // its wait ended while paused
    bool stopRequested = false;
  };
  struct Pending {
    std::uint32_t slot;
    std::uint64_t waitId;
  };
  struct Timed {
    double wake;
    std::uint64_t waitId;  // also the tie-break: earlier waits first
    std::uint32_t slot;
  };
  struct Until {
    std::uint32_t slot;
    std::uint64_t waitId;
    detail::UntilCheck* check;
  };

  // For TaskHandle.
  Routine* Find(std::uint32_t slot, std::uint32_t generation);
  bool IsRunning(std::uint32_t slot, std::uint32_t generation);
  bool IsPaused(std::uint32_t slot, std::uint32_t generation);
  void SetPaused(std::uint32_t slot, std::uint32_t generation, bool paused);
  void Stop(std::uint32_t slot, std::uint32_t generation);

  std::uint32_t Allocate();
  std::uint64_t Park(std::uint32_t slot, std::coroutine_handle<> leaf);
  void PushTimed(std::vector<Timed>& heap, double wake, std::uint32_t slot, std::uint64_t waitId);
  static void PopDue(std::vector<Timed>& heap, double now, std::vector<Pending>& out);
  void CollectUntil(std::vector<Pending>& out);
  bool CheckUntil(const Until& entry);
  void ResumeAll(std::vector<Pending>& due);
  void Run(std::uint32_t slot);
  void StopSlot(std::uint32_t slot);
  void Destroy(std::uint32_t slot);
  bool BeginStep(const char* what);

  std::shared_ptr<detail::RunnerLink> link_;
  std::vector<Routine> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Pending> nextFrame_;
  std::vector<Pending> ready_;
  std::vector<Pending> endOfFrame_;
  std::vector<Timed> gameHeap_;
  std::vector<Timed> realHeap_;
  std::vector<Until> until_;
  std::vector<Until> untilChecking_;
  std::vector<Until> untilKept_;
  std::vector<Pending> due_;
  std::size_t live_ = 0;
  std::uint64_t lastWaitId_ = 0;
  double gameNow_;
  double realNow_;
  bool stepping_ = false;
  bool closing_ = false;
};

}  // namespace platform
