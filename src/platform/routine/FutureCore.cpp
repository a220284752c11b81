/*
 * Holds the waiters of an unsettled result and, once it settles, passes each one's slot and wait
 * id to its runner, which queues the routine rather than resuming it here.
 */
#include "platform/routine/FutureCore.h"

#include "platform/core/Log.h"
#include "platform/routine/RoutineRunner.h"

#include <algorithm>
#include <utility>

namespace platform::detail {

void FutureCore::AddWaiter(FutureWaiter* waiter) {
  waiters_.push_back(waiter);
}

void FutureCore::RemoveWaiter(FutureWaiter* waiter) {
  std::erase(waiters_, waiter);
}

bool FutureCore::CanSettle() const {
  if (ready_) Log::Warning("Promise: a result was already set; the new one is ignored");
  return !ready_;
}

void FutureCore::MarkReady() {
  ready_ = true;
  // The list is emptied first, so a RemoveWaiter that comes later finds nothing to erase.
  std::vector<FutureWaiter*> waking = std::exchange(waiters_, {});
  for (FutureWaiter* waiter : waking) waiter->runner->Wake(waiter->slot, waiter->waitId);
}

}  // namespace platform::detail
