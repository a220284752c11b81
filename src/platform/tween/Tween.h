// Tween: a small copyable handle to a tween that a Tweener owns.
//
// The handle never keeps the tween alive: once the tween has completed or been
// killed every call is a harmless no-op and IsActive() answers false, so views
// may keep handles in members and kill them on close without checking.
//
//   platform::Tween fade = tweener.To(getAlpha, setAlpha, 0.f, 0.2f)
//                              .SetEase(platform::Ease::OutQuad)
//                              .SetDelay(0.1f)
//                              .SetTarget(this)
//                              .OnComplete([this] { Hide(); });
//   fade.Pause();
//   fade.Kill(/*complete=*/true);  // jump to the end value and fire OnComplete
//
// Callback order for one tween: OnStart (once, when the delay is over),
// OnUpdate (every step that moves the value, the last one included),
// OnComplete (once, when the last loop ends), OnKill (once, whenever the tween
// leaves its Tweener, by completing or by being killed).
#pragma once

#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace platform {

class TweenCore;

enum class LoopType {
  Restart,      // every loop plays from the start value again
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop continues from where the previous one ended
};

class Tween {
 public:
  Tween() = default;  // an empty handle: inactive, every call does nothing

  // Setup, chainable. Meant for before the tween starts; changing the delay,
  // loops or ease while it runs takes effect from the next step.
  Tween& SetDelay(float seconds);
  // loops = -1 plays without end; 0 is taken as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  // Tweener::Kill(target) kills every tween set on that object.
  Tween& SetTarget(const void* target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Control. A tween nested in a sequence is driven by the sequence; these
  // calls on it are refused with a warning.
  void Pause();
  void Play();
  // complete = true jumps to the end value and fires OnComplete first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused (also while waiting out its delay)
  // Seconds played since the delay ended, across loops. The queries answer 0
  // (or null) once the tween is no longer active.
  float Elapsed() const;
  // Seconds of one loop, without the delay.
  float Duration() const;
  float Delay() const;
  int Loops() const;
  const void* Target() const;

  bool operator==(const Tween& other) const;

 protected:
  friend class Tweener;
  friend class Sequence;
  explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
  // The live core for a setup or control call; null (with a warning naming
  // `action` when the tween is nested) when the call must do nothing.
  std::shared_ptr<TweenCore> Controllable(const char* action) const;

  std::weak_ptr<TweenCore> core_;
};

}  // namespace platform
