/*
 * Drives a tween from a play position to a rendered value and its callbacks. Top-level tweens
 * enter through Advance, which uses up the delay, and sequence children enter through Seek; both
 * end in RenderAt, which works out loop and progress. Callbacks may kill the tween, so the killed
 * flag is tested again after they run.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace platform {

float TweenCore::FullDuration() const {
  if (IsEndless()) return std::numeric_limits<float>::infinity();
  // Delay 0.5, duration 2 and 3 loops give 6.5. With duration 0 the loops add nothing.
  return delay + duration * static_cast<float>(duration > 0 && loops > 1 ? loops : 1);
}

void TweenCore::Advance(float deltaSeconds) {
  if (killed || !playing) return;
  if (delayPlayed < delay) {
    delayPlayed += deltaSeconds;
    if (delayPlayed < delay) return;
    // With delay 0.1 and steps of 0.016, the seventh step reaches 0.112, so 0.012 is played at
    // once and no time is lost.
    deltaSeconds = delayPlayed - delay;  // what is left of this step after the delay
    delayPlayed = delay;
  }
  Seek(elapsed + deltaSeconds);
}

void TweenCore::Seek(float position) {
  if (killed) return;
  if (!started) {
    Begin();
    if (killed) return;  // OnStart killed it
  }
  elapsed = position;
  RenderAt(position, false);
}

void TweenCore::GotoEnd() {
  if (killed) return;
  if (!started) {
    Begin();
    if (killed) return;
  }
  if (!IsEndless()) {
    elapsed = FullDuration() - delay;
  } else {
    // Endless with duration 1 and elapsed 2.5 goes to 3, the end of the current loop.
    elapsed = (std::floor(elapsed / duration) + 1) * duration;
  }
  RenderAt(elapsed, true);
}

void TweenCore::MarkKilled() {
  if (killed) return;
  killed = true;
  Fire(onKill);
}

void TweenCore::Rewind() {
  // A tween that has not captured its start value has shown nothing yet, so there is nothing to
  // restore.
  if (captured_) Render(EaseValue(ease, 0), 0);
  ResetPlayState();
}

// captured_ stays set, so a replay starts from the first start value instead of reading it again.
void TweenCore::ResetPlayState() {
  started = false;
  completed = false;
  elapsed = 0;
}

void TweenCore::Begin() {
  started = true;
  if (!captured_) {
    captured_ = true;
    Capture();
  }
  Fire(onStart);
}

void TweenCore::RenderAt(float position, bool forceEnd) {
  bool finished = forceEnd;
  int loop = 0;
  float progress = 1;
  if (duration <= 0) {
    finished = true;
  } else {
    // Duration 2, 3 loops: position 5 is 2.5 loops, hence loop 2 at progress 0.5. From position 6
    // on it stays at loop 2, progress 1.
    float loopsPlayed = position / duration;
    bool pastLast = loops > 0 && loopsPlayed >= static_cast<float>(loops);
    if (pastLast) {
      finished = true;
      loop = loops - 1;
    } else if (forceEnd) {
      // A forced end on a boundary belongs to the loop just finished: 3 loops played gives loop 2,
      // where floor would give 3.
      loop = std::max(0, static_cast<int>(std::ceil(loopsPlayed)) - 1);
    } else {
      loop = static_cast<int>(std::floor(loopsPlayed));
      progress = loopsPlayed - static_cast<float>(loop);
    }
  }
  // A yoyo of 2 loops ends on loop 1 with progress 1 turned into 0, back at the start value.
  bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  Render(EaseValue(ease, backwards ? 1 - progress : progress), loop);
  if (killed) return;  // a setter or a sequence child ended it
  Fire(onUpdate);
  if (killed || !finished || completed) return;
  completed = true;
  Fire(onComplete);
}

void TweenCore::Fire(const Callback& callback) {
  if (!callback || !*callback) return;
  Callback keep = callback;  // the callback may replace itself while it runs
  (*keep)();
}

}  // namespace platform
