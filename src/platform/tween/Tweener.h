// Tweener: owns the running tweens and steps them once per frame.
//
// Tweens animate a value through a getter and a setter, so anything can be
// tweened without the tween module knowing about it (the scene adds one-line
// shortcuts for positions, scales, rotations and fills on top). Time is
// engine time: the caller passes each frame's delta to Update, and headless
// runs pass the virtual clock's.
//
//   platform::Tweener tweener;
//   float alpha = 0;
//   tweener.To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.25f)
//       .SetEase(platform::Ease::OutBack)
//       .OnComplete([] { platform::Log::Info("shown"); });
//   tweener.Delay(1.5f, [] { platform::Log::Info("a second and a half later"); });
//   tweener.Update(frameSeconds);  // once per frame
//
// Rules that callers rely on:
// - A To tween reads its start value when it starts (after its delay), so
//   chained tweens on one value follow each other.
// - Default eases: OutQuad for value and path tweens, Linear for sequences
//   and typewriters.
// - A tween of zero duration jumps to its end value at the next Update.
// - Creating and killing tweens inside Update, from any callback, is safe.
//   Tweens created there start stepping at the next Update.
// - Bad arguments (no setter, negative or non-finite times) are logged; a
//   tween without a setter comes back as an empty, inactive handle.
// - Destroying the Tweener drops its tweens without firing callbacks.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TweenCore;

class Tweener {
 public:
  Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // Steps every tween that existed when the call began.
  void Update(float deltaSeconds);

  // From the getter's value at start to `end`.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  // From `start` to `end`, whatever the value was.
  Tween FromTo(std::function<void(float)> setter, float start, float end, float duration);
  Tween FromTo(std::function<void(Vec2)> setter, Vec2 start, Vec2 end, float duration);
  Tween FromTo(std::function<void(Vec3)> setter, Vec3 start, Vec3 end, float duration);
  Tween FromTo(std::function<void(Color)> setter, Color start, Color end, float duration);

  // A timer: does nothing for `seconds`, then fires `onComplete`.
  Tween Delay(float seconds, std::function<void()> onComplete);

  Sequence CreateSequence();

  // Along `points`, starting from the getter's value at start, at constant
  // speed. x, y and z are all interpolated (the interface only reads x, y).
  // Incremental loops shift the path by its end minus its start each loop.
  Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> points,
             float duration, PathType type = PathType::Linear);

  // Reveals `utf8Text` progressively: at every step the setter receives the
  // visible prefix (a view that is valid during the call), cut at UTF-16
  // units as Utf16Length counts them and never inside a code point.
  // Completing the tween shows the whole text.
  Tween Typewriter(std::function<void(std::string_view)> setter, std::string utf8Text, float duration);

  // Kills every running tween whose target is `target`; returns how many.
  // Tweens inside a sequence are not matched: give the sequence the target.
  int Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Tweens that are still running (those nested in sequences not counted).
  int ActiveCount() const;

 private:
  template <typename T>
  Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T start, T end, float duration,
                  bool startFromGetter);
  Tween Add(std::shared_ptr<TweenCore> core, float duration);
  template <typename Predicate>
  int KillWhere(Predicate predicate, bool complete);
  void Sweep();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  bool updating_ = false;
};

}  // namespace platform
