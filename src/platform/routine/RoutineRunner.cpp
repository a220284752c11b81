/*
 * Resumes suspended coroutines at set points of a frame. Start runs a task at once up to its first
 * wait; the Queue methods park it under a fresh wait id, and Update, EndOfFrame and ResumeWoken
 * gather due entries in due_ and resume them through Run. Queued entries are not searched for when
 * a routine stops: they go stale because the slot's wait id no longer matches. Slots are reused,
 * and a generation tells old handles from the new routine. Routine code and predicates can grow
 * slots_, so a reference into it must not be used after they have run.
 */
#include "platform/routine/RoutineRunner.h"

#include "platform/core/Log.h"
#include "platform/routine/Waits.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace platform {
namespace {

// Min-heap order on wake time, then on the order the waits began.
bool WakesLater(const auto& a, const auto& b) {
  // The standard heap functions keep the greatest element in front, so ordering by "later" brings
  // the earliest wake there. At equal times, wait id 5 comes out before 7.
  if (a.wake != b.wake) return a.wake > b.wake;
  return a.waitId > b.waitId;
}

void LogFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("Routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception of unknown type");
  }
}

// NaN would break the heap order; negative delays mean "as soon as possible".
double SanitizeDelay(double seconds, const char* wait) {
  if (std::isnan(seconds)) {
    Log::Warning("{}: delay is NaN, treated as 0", wait);
    return 0.0;
  }
  return std::max(seconds, 0.0);
}

}  // namespace

RoutineRunner::RoutineRunner(double gameSeconds, double realSeconds)
    : link_(std::make_shared<detail::RunnerLink>(detail::RunnerLink{this})),
      gameNow_(gameSeconds),
      realNow_(realSeconds) {}

RoutineRunner::~RoutineRunner() {
  // Set before StopAll, so that destructors in the dying frames cannot start new routines.
  // Clearing the link afterwards tells whoever still shares it that the runner is gone.
  closing_ = true;
  StopAll();
  link_->runner = nullptr;
}

TaskHandle RoutineRunner::Start(Task<void> task) {
  if (closing_) {
    Log::Warning("RoutineRunner::Start while the runner is being destroyed; routine dropped");
    return {};
  }
  if (!task.IsValid() || task.IsDone()) {
    Log::Error("RoutineRunner::Start: the task is empty or already finished");
    return {};
  }
  const std::uint32_t slot = Allocate();
  Routine& routine = slots_[slot];
  // From here the slot owns the coroutine frame, and Destroy frees it. The leaf is the innermost
  // suspended coroutine, which at the start is the root itself.
  routine.root = task.Release();
  routine.leaf = routine.root;
  routine.root.promise().context = {this, slot};
  // Built before Run, because the task may finish inside it. Destroy then raises the slot's
  // generation, and the returned handle correctly reads as not running.
  TaskHandle handle(link_, slot, routine.generation);
  Run(slot);
  return handle;
}

void RoutineRunner::Update(double gameSeconds, double realSeconds) {
  if (!BeginStep("Update")) return;
  // The times are absolute clock readings, not steps. Bad ones leave both clocks as they were, but
  // the rest of the update still takes place.
  if (std::isfinite(gameSeconds) && std::isfinite(realSeconds)) {
    gameNow_ = gameSeconds;
    realNow_ = realSeconds;
  } else {
    Log::Warning("RoutineRunner::Update: non-finite time ({}, {}) ignored", gameSeconds, realSeconds);
  }
  // Everything due is gathered first: waits begun while resuming wait for the next Update.
  due_.clear();
  due_.insert(due_.end(), nextFrame_.begin(), nextFrame_.end());
  nextFrame_.clear();
  due_.insert(due_.end(), ready_.begin(), ready_.end());
  ready_.clear();
  PopDue(gameHeap_, gameNow_, due_);
  PopDue(realHeap_, realNow_, due_);
  CollectUntil(due_);
  ResumeAll(due_);
  stepping_ = false;
}

void RoutineRunner::EndOfFrame() {
  if (!BeginStep("EndOfFrame")) return;
  due_.clear();
  // The swap leaves endOfFrame_ empty, so a routine that waits for the end of the frame again
  // while being resumed is held until the next call.
  due_.swap(endOfFrame_);
  ResumeAll(due_);
  stepping_ = false;
}

std::size_t RoutineRunner::ResumeWoken() {
  if (!BeginStep("ResumeWoken")) return 0;
  due_.clear();
  due_.swap(ready_);
  // Counted before ResumeAll clears the list, so entries it skips as stale or paused are included.
  const std::size_t woken = due_.size();
  ResumeAll(due_);
  stepping_ = false;
  return woken;
}

void RoutineRunner::StopAll() {
  // Goes by index and reads the size each time round, since a destroyed frame's destructors may
  // start routines and grow slots_.
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].alive) StopSlot(slot);
  }
}

bool RoutineRunner::BeginStep(const char* what) {
  // due_ is shared by the three stepping methods, so a nested step would change the list that
  // ResumeAll is walking.
  if (stepping_) {
    Log::Error("RoutineRunner::{} called from inside a routine; ignored", what);
    return false;
  }
  stepping_ = true;
  return true;
}

void RoutineRunner::QueueGameTime(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds) {
  const double delay = SanitizeDelay(seconds, "WaitForSeconds");
  // Stored as an absolute time: a 0.5 s wait begun at 10.0 wakes at 10.5, so an Update at 10.4
  // leaves it and one at 10.5 takes it.
  PushTimed(gameHeap_, gameNow_ + delay, slot, Park(slot, leaf));
}

void RoutineRunner::QueueRealTime(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds) {
  const double delay = SanitizeDelay(seconds, "WaitForRealMilliseconds");
  PushTimed(realHeap_, realNow_ + delay, slot, Park(slot, leaf));
}

void RoutineRunner::QueueNextFrame(std::uint32_t slot, std::coroutine_handle<> leaf) {
  nextFrame_.push_back({slot, Park(slot, leaf)});
}

void RoutineRunner::QueueEndOfFrame(std::uint32_t slot, std::coroutine_handle<> leaf) {
  endOfFrame_.push_back({slot, Park(slot, leaf)});
}

void RoutineRunner::QueueUntil(std::uint32_t slot, std::coroutine_handle<> leaf, detail::UntilCheck* check) {
  until_.push_back({slot, Park(slot, leaf), check});
}

std::uint64_t RoutineRunner::QueueWake(std::uint32_t slot, std::coroutine_handle<> leaf) {
  // Goes on no list: the caller keeps the id and hands it back through Wake.
  return Park(slot, leaf);
}

void RoutineRunner::Wake(std::uint32_t slot, std::uint64_t waitId) {
  // A wake for a wait that is already over is dropped here. Two wakes for the same wait can both
  // be queued; Run clears the wait id on the first, and ResumeAll skips the second.
  if (slot < slots_.size() && slots_[slot].alive && slots_[slot].waitId == waitId) {
    ready_.push_back({slot, waitId});
  }
}

RoutineRunner::Routine* RoutineRunner::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Routine& routine = slots_[slot];
  return routine.alive && routine.generation == generation ? &routine : nullptr;
}

bool RoutineRunner::IsRunning(std::uint32_t slot, std::uint32_t generation) {
  const Routine* routine = Find(slot, generation);
  // A routine asked to stop while running still has its frame, but already counts as ended for its
  // handle.
  return routine && !routine->stopRequested;
}

bool RoutineRunner::IsPaused(std::uint32_t slot, std::uint32_t generation) {
  return IsRunning(slot, generation) && slots_[slot].paused;
}

void RoutineRunner::SetPaused(std::uint32_t slot, std::uint32_t generation, bool paused) {
  Routine* routine = Find(slot, generation);
  if (!routine) return;
  routine->paused = paused;
  // A wait that came due during the pause was only marked as parked, so it is queued again here.
  // Pausing does not stop the clocks, and a timed wait may run out meanwhile.
  if (!paused && routine->parked) {
    routine->parked = false;
    ready_.push_back({slot, routine->waitId});
  }
}

void RoutineRunner::Stop(std::uint32_t slot, std::uint32_t generation) {
  if (Find(slot, generation)) StopSlot(slot);
}

std::uint32_t RoutineRunner::Allocate() {
  std::uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Room for every slot to come back, so a routine's end never allocates.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  slots_[slot].alive = true;
  ++live_;
  return slot;
}

std::uint64_t RoutineRunner::Park(std::uint32_t slot, std::coroutine_handle<> leaf) {
  Routine& routine = slots_[slot];
  routine.leaf = leaf;
  // The new id also makes entries left from the slot's earlier waits stale.
  routine.waitId = ++lastWaitId_;
  return routine.waitId;
}

void RoutineRunner::PushTimed(std::vector<Timed>& heap, double wake, std::uint32_t slot,
                              std::uint64_t waitId) {
  heap.push_back({wake, waitId, slot});
  std::push_heap(heap.begin(), heap.end(), WakesLater<Timed, Timed>);
}

void RoutineRunner::PopDue(std::vector<Timed>& heap, double now, std::vector<Pending>& out) {
  while (!heap.empty() && heap.front().wake <= now) {
    std::pop_heap(heap.begin(), heap.end(), WakesLater<Timed, Timed>);
    out.push_back({heap.back().slot, heap.back().waitId});
    heap.pop_back();
  }
}

void RoutineRunner::CollectUntil(std::vector<Pending>& out) {
  // Predicates may start routines that add new WaitUntil entries: check a copy.
  untilChecking_.clear();
  untilChecking_.swap(until_);
  std::vector<Until>& kept = untilKept_;
  kept.clear();
  for (const Until& entry : untilChecking_) {
    const Routine& routine = slots_[entry.slot];
    if (!routine.alive || routine.waitId != entry.waitId) continue;
    // A paused routine keeps its place in the list without its predicate being called.
    if (routine.paused || !CheckUntil(entry)) {
      // Looked up afresh because the predicate may have moved slots_. If it stopped its own
      // routine, the slot has been reset and the entry is dropped.
      if (slots_[entry.slot].waitId == entry.waitId) kept.push_back(entry);
      continue;
    }
    out.push_back({entry.slot, entry.waitId});
  }
  kept.insert(kept.end(), until_.begin(), until_.end());  // begun during the checks: after the older ones
  until_.swap(kept);
}

bool RoutineRunner::CheckUntil(const Until& entry) {
  // Marked running so that a predicate stopping its own routine defers the frame's destruction.
  slots_[entry.slot].running = true;
  // Starts as true so that a throwing predicate also ends the wait, with its exception stored in
  // the check.
  bool holds = true;
  try {
    holds = entry.check->predicate();
  } catch (...) {
    entry.check->error = std::current_exception();
  }
  slots_[entry.slot].running = false;
  if (slots_[entry.slot].stopRequested) {
    Destroy(entry.slot);
    return false;
  }
  return holds;
}

void RoutineRunner::ResumeAll(std::vector<Pending>& due) {
  for (const Pending& entry : due) {
    Routine& routine = slots_[entry.slot];
    if (!routine.alive || routine.waitId != entry.waitId) continue;  // stopped, or woken twice
    if (routine.paused) {
      routine.parked = true;
      continue;
    }
    Run(entry.slot);
  }
  due.clear();
}

void RoutineRunner::Run(std::uint32_t slot) {
  std::coroutine_handle<> leaf = slots_[slot].leaf;
  // Zero marks the slot as not waiting. If it is still zero after the resume and the root is not
  // done, no Queue method was reached, which the last branch below relies on.
  slots_[slot].waitId = 0;
  slots_[slot].running = true;
  leaf.resume();
  // The routine may have started others: slots_ can have moved.
  Routine& routine = slots_[slot];
  routine.running = false;
  if (routine.stopRequested) {
    Destroy(slot);
  } else if (routine.root.done()) {
    // The exception ends here in the log, so one failing routine does not keep the others from
    // being resumed.
    if (routine.root.promise().error) LogFailure(routine.root.promise().error);
    Destroy(slot);
  } else if (routine.waitId == 0) {
    Log::Error("Routine suspended on an awaitable that no runner resumes; stopped");
    Destroy(slot);
  }
}

void RoutineRunner::StopSlot(std::uint32_t slot) {
  Routine& routine = slots_[slot];
  // A frame cannot be destroyed while its own code is executing, so the request is left for Run or
  // CheckUntil to carry out once control returns.
  if (routine.running) {
    routine.stopRequested = true;
    return;
  }
  Destroy(slot);
}

void RoutineRunner::Destroy(std::uint32_t slot) {
  Routine& routine = slots_[slot];
  RootHandle root = routine.root;
  // The count survives the reset below. A handle made with generation 3 fails in Find once the
  // slot is at 4, even if a new routine occupies it.
  const std::uint32_t generation = routine.generation + 1;
  routine = Routine{};
  routine.generation = generation;
  free_.push_back(slot);
  --live_;
  // Last: the frame's destructors may stop or start routines, which is safe now.
  root.destroy();
}

}  // namespace platform
