// TweenCore: the state and timing shared by every kind of tween (internal).
//
// Game code holds Tween handles; only the tween module itself and tween kinds
// built on it see this class. A core turns a play position (seconds since its
// delay ended) into a loop index and an eased progress, fires the callbacks
// as the position passes them, and leaves drawing the value to Render().
//
//   class MyCore : public platform::TweenCore {
//     void Capture() override { from_ = getter_(); }
//     void Render(float eased, int loop) override { setter_(Lerp(from_, to_, eased)); }
//   };
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace platform {

class TweenCore {
 public:
  using Callback = std::shared_ptr<const std::function<void()>>;

  virtual ~TweenCore() = default;
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Setup.
  float duration = 0;  // one loop, seconds
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  const void* target = nullptr;
  Callback onStart, onUpdate, onComplete, onKill;

  // State.
  bool playing = true;
  bool nested = false;  // driven by a sequence, not by the Tweener
  bool started = false;
  bool completed = false;
  bool killed = false;
  float delayPlayed = 0;
  float elapsed = 0;

  bool IsLive() const { return !killed; }
  bool IsEndless() const { return loops < 0 && duration > 0; }
  // Delay plus every loop; infinity when endless.
  float FullDuration() const;

  // A top-level step of the frame: waits out the delay, then plays on.
  void Advance(float deltaSeconds);
  // Plays to `position` (seconds after the delay), firing OnStart, OnUpdate
  // and OnComplete as they are due. Sequences drive their children with it.
  void Seek(float position);
  // Plays to the end of the last loop (of the current one when endless) and
  // fires OnComplete.
  void GotoEnd();
  // Ends the tween's life: fires OnKill once. Does not touch the value.
  virtual void MarkKilled();
  // Back to the start of the first loop without callbacks, so that the next
  // Seek fires OnStart and OnComplete again (sequence loops use it).
  virtual void Rewind();

 protected:
  // Reads the start value; called once, when the tween first starts.
  virtual void Capture() {}
  // Shows the value for eased progress `eased` within loop `loop`.
  virtual void Render(float eased, int loop) = 0;
  void ResetPlayState();
  bool captured_ = false;

 private:
  void Begin();
  void RenderAt(float position, bool forceEnd);
  static void Fire(const Callback& callback);
};

}  // namespace platform
