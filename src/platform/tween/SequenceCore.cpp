/*
 * Plays child tweens from one play head. Inserting a child takes over its delay, stores its start
 * and length, and stretches the sequence's own duration; the inherited timing code later calls
 * Render with a progress, which becomes a position that is handed to the children as local time.
 * The child list is fixed once playing starts, so the play loop can walk it while callbacks run.
 */
#include "platform/tween/SequenceCore.h"

#include "platform/core/Log.h"
#include "platform/tween/ClosureTween.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool SequenceCore::CanEdit(const char* action) const {
  if (killed || started || nested) {
    Log::Warning("tween: {} refused, the sequence has already started, ended or been nested", action);
    return false;
  }
  return true;
}

bool SequenceCore::Insert(float atSeconds, const std::shared_ptr<TweenCore>& child) {
  if (!CanEdit("adding a tween")) return false;
  if (!child || child.get() == this || child->killed || child->nested || child->started) {
    Log::Warning("tween: a sequence can only take a fresh tween of its own (not dead, started or nested)");
    return false;
  }
  if (!std::isfinite(atSeconds) || atSeconds < 0) {
    Log::Warning("tween: sequence insert time {} taken as 0", atSeconds);
    atSeconds = 0;
  }
  if (child->IsEndless()) {
    Log::Warning("tween: an endless tween plays one loop inside a sequence");
    child->loops = 1;
  }
  // Inserted at 1 with delay 0.5, duration 2 and 3 loops, a child starts at 1.5, lasts 6 and
  // stretches the sequence to at least 7.5.
  Child entry{atSeconds + child->delay, 0, child, false};
  child->delay = 0;  // the sequence waits for it
  child->nested = true;
  // Must follow the clearing of the delay, which FullDuration would otherwise count a second time.
  entry.length = child->FullDuration();
  duration = std::max(duration, entry.start + entry.length);
  // Kept without the child's delay, so a joined tween starts at 1 in the example above, not at
  // 1.5.
  lastInsert_ = atSeconds;
  // upper_bound places a child after those with an equal start, so ties play in insertion order.
  auto after = std::upper_bound(children_.begin(), children_.end(), entry.start,
                                [](float start, const Child& c) { return start < c.start; });
  children_.insert(after, std::move(entry));
  return true;
}

bool SequenceCore::InsertCallback(float atSeconds, std::function<void()> callback) {
  // The marker keeps duration 0, so it completes on the first Seek that reaches it and fires the
  // callback then.
  auto marker = std::make_shared<ClosureTween>(nullptr, nullptr);
  marker->onComplete = std::make_shared<const std::function<void()>>(std::move(callback));
  float keep = lastInsert_;  // a callback is not something to Join to
  bool taken = Insert(atSeconds, marker);
  lastInsert_ = keep;
  return taken;
}

bool SequenceCore::ExtendTo(float seconds) {
  if (!CanEdit("adding an interval")) return false;
  if (std::isfinite(seconds)) duration = std::max(duration, seconds);
  return true;
}

void SequenceCore::MarkKilled() {
  if (killed) return;
  for (Child& child : children_) child.core->MarkKilled();
  TweenCore::MarkKilled();
}

void SequenceCore::Rewind() {
  RewindChildren();
  // Makes the next Render count as a first loop, with no earlier loop to finish.
  renderedLoop_ = -1;
  ResetPlayState();
}

void SequenceCore::Capture() {
  if (loopType != LoopType::Restart) {
    Log::Warning("tween: sequences loop by restarting; the loop type is taken as Restart");
    loopType = LoopType::Restart;
  }
}

void SequenceCore::Render(float eased, int loop) {
  if (loop != renderedLoop_) {
    if (renderedLoop_ >= 0) {
      PlayTo(duration, true);  // finish the loop that was cut short by a long step
      RewindChildren();
    }
    renderedLoop_ = loop;
  }
  // Overshooting eases are clamped here, since the time line has nothing before 0 or after its
  // duration.
  PlayTo(std::clamp(eased, 0.f, 1.f) * duration, eased >= 1);
}

void SequenceCore::PlayTo(float position, bool atEnd) {
  for (Child& child : children_) {
    if (killed) return;  // a child's callback killed the sequence
    // At the end every child is over, whatever rounding start + length left.
    float local = atEnd ? child.length : position - child.start;
    if (child.done || local < 0) continue;
    // A child with start 1 and length 0.5 gets local time 0.2 at position 1.2. At 1.7 it is held
    // to 0.5 and marked done, so later steps leave its value alone.
    child.core->Seek(std::min(local, child.length));
    if (local >= child.length) child.done = true;
  }
}

void SequenceCore::RewindChildren() {
  // If one child moves a value from 0 to 1 and a later one from 1 to 2, rewinding in reverse
  // leaves 0; forward order would leave 1.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    it->core->Rewind();
    it->done = false;
  }
}

}  // namespace platform
