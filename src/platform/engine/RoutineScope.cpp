/*
 * Keeps the handles of started tasks that are still suspended, so that StopAll can end them. The
 * runner is looked up at each Start, so a scope may be built before the engine exists.
 */
#include "platform/engine/RoutineScope.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/RoutineRunner.h"

#include <algorithm>
#include <utility>

namespace platform {

RoutineRunner* RoutineScope::Runner() const {
  if (runner_) return runner_;
  Engine* engine = Engine::Get();
  return engine ? &engine->Routines() : nullptr;
}

TaskHandle RoutineScope::Start(Task<void> task, const char* what) {
  RoutineRunner* runner = Runner();
  if (runner == nullptr) {
    Log::Error("no engine runs; {} does not start", what);
    return {};
  }
  // Ended handles stay listed until the next start, which drops them so that repeated starts do
  // not grow the list.
  std::erase_if(handles_, [](const TaskHandle& handle) { return !handle.IsRunning(); });
  TaskHandle handle = runner->Start(std::move(task));
  // A task that ended without suspending leaves nothing to stop later.
  if (handle.IsRunning()) handles_.push_back(handle);
  return handle;
}

void RoutineScope::StopAll() {
  // Stopping one may end others (their frames' destructors): stop from a copy.
  std::vector<TaskHandle> running = std::move(handles_);
  handles_.clear();
  for (const TaskHandle& handle : running) handle.Stop();
}

int RoutineScope::Running() const {
  return static_cast<int>(
      std::count_if(handles_.begin(), handles_.end(), [](const TaskHandle& h) { return h.IsRunning(); }));
}

}  // namespace platform
