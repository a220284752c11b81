// Sequence: a tween handle that chains other tweens on one time line.
//
// Build it before it starts (in the frame it is created): tweens added to a
// sequence leave the Tweener's own list and are played by the sequence; their
// delays become offsets on the time line. The sequence itself is a Tween:
// delay, loops (restart only), callbacks, pause and kill apply to the whole.
// Killing the sequence kills its children (their OnKill fires).
//
//   platform::Sequence open = tweener.CreateSequence();
//   open.Append(tweener.To(getScale, setScale, 1.f, 0.25f).SetEase(platform::Ease::OutBack))
//       .Join(tweener.To(getAlpha, setAlpha, 1.f, 0.25f))
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { OnOpened(); });
#pragma once

#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace platform {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the current end of the time line.
  Sequence& Append(const Tween& tween);
  // At the start of the tween added last, so both play together.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class Tweener;
  explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}
  std::shared_ptr<SequenceCore> Editable() const;
};

}  // namespace platform
