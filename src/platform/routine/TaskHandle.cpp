/*
 * Forwards each call on a handle to the runner found through the shared link, passing slot and
 * generation together as the routine's identity.
 */
#include "platform/routine/TaskHandle.h"

#include "platform/routine/RoutineRunner.h"

#include <utility>

namespace platform {

TaskHandle::TaskHandle(std::shared_ptr<detail::RunnerLink> link, std::uint32_t slot, std::uint32_t generation)
    : link_(std::move(link)), slot_(slot), generation_(generation) {}

void TaskHandle::Pause() const {
  if (RoutineRunner* runner = Runner()) runner->SetPaused(slot_, generation_, true);
}

void TaskHandle::Unpause() const {
  if (RoutineRunner* runner = Runner()) runner->SetPaused(slot_, generation_, false);
}

void TaskHandle::Stop() const {
  if (RoutineRunner* runner = Runner()) runner->Stop(slot_, generation_);
}

// The null test short-circuits, so a default-made handle, or one whose runner cleared the link,
// reads as not running.
bool TaskHandle::IsRunning() const {
  RoutineRunner* runner = Runner();
  return runner && runner->IsRunning(slot_, generation_);
}

bool TaskHandle::IsPaused() const {
  RoutineRunner* runner = Runner();
  return runner && runner->IsPaused(slot_, generation_);
}

}  // namespace platform
