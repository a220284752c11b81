// RoutineScope: the routines one object started. The object keeps the scope
// as a member and starts its routines through it; when the object is
// destroyed the scope stops every routine still running, so no routine
// outlives the room, round or view that started it and none needs a flag to
// ask whether its owner is still there.
//
//   class LevelManager {
//     platform::RoutineScope routines;       // the last member: stopped first
//     void CheckGameEnd() { routines.Start(YieldEndGame(), "YieldEndGame"); }
//   };
//
// Routines run on the running engine's runner; without an engine a start is
// logged (naming the routine) and the task is dropped. A scope given a runner
// of its own uses that one (tests).
#pragma once

#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"

#include <vector>

namespace platform {

class RoutineRunner;

class RoutineScope {
 public:
  RoutineScope() = default;
  explicit RoutineScope(RoutineRunner& runner) : runner_(&runner) {}
  ~RoutineScope() { StopAll(); }
  // A scope belongs to one object: moving or copying it would stop, or keep,
  // the wrong routines.
  RoutineScope(const RoutineScope&) = delete;
  RoutineScope& operator=(const RoutineScope&) = delete;

  // Runs the task to its first suspension; its handle, or an empty one when
  // no runner is there (logged with `what`).
  TaskHandle Start(Task<void> task, const char* what);
  void StopAll();
  // Routines of this scope still running.
  int Running() const;

 private:
  RoutineRunner* Runner() const;

  RoutineRunner* runner_ = nullptr;
  std::vector<TaskHandle> handles_;
};

}  // namespace platform
