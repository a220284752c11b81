// TaskHandle: what the owner of a started routine keeps to steer it.
//
// Handles are cheap to copy and stay safe after the routine has ended or its runner
// is gone: IsRunning() is then false and the other calls do nothing.
//
//   platform::TaskHandle blink = runner.Start(Blink(node));
//   blink.Pause();     // the routine does not advance until Unpause()
//   blink.Unpause();
//   blink.Stop();      // destroys the routine's frame; its locals clean up
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class RoutineRunner;

namespace detail {
// Shared between a runner and its handles; the runner clears it when it dies.
struct RunnerLink {
  RoutineRunner* runner = nullptr;
};
}  // namespace detail

class TaskHandle {
 public:
  TaskHandle() = default;

  // A handle refers to the routine the way a pointer does: steering it does not
  // change the handle, so these work on copies held by value in callbacks.
  void Pause() const;
  void Unpause() const;
  // From inside the routine itself, the frame goes at the routine's next suspension.
  void Stop() const;

  // False once the routine finished, failed or was stopped.
  bool IsRunning() const;
  bool IsPaused() const;

 private:
  friend class RoutineRunner;
  TaskHandle(std::shared_ptr<detail::RunnerLink> link, std::uint32_t slot, std::uint32_t generation);
  RoutineRunner* Runner() const { return link_ ? link_->runner : nullptr; }

  std::shared_ptr<detail::RunnerLink> link_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
