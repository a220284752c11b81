// SequenceCore: a tween that plays other tweens on a time line (internal;
// game code uses the Sequence handle).
//
// Children are kept in order of their start time. Each step plays, in that
// order, every child the play head has reached and not yet finished, so that
// of two children animating the same value the later one wins. A new loop
// rewinds the children, last first, which leaves every value at the start of
// its first animation.
//
//   auto core = std::make_shared<platform::SequenceCore>();
//   core->Insert(0, scaleCore);
//   core->Insert(core->duration, fadeCore);
#pragma once

#include "platform/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Places `child` at `atSeconds` (plus the child's own delay). Refused with
  // a warning once the sequence has started or is itself nested, and for
  // children that are dead, nested elsewhere, started, endless or this
  // sequence itself. Returns whether the child was taken.
  bool Insert(float atSeconds, const std::shared_ptr<TweenCore>& child);
  bool InsertCallback(float atSeconds, std::function<void()> callback);
  bool ExtendTo(float seconds);
  // Start of the most recently inserted child (where Join puts the next one).
  float LastInsertTime() const { return lastInsert_; }
  bool CanEdit(const char* action) const;

  void MarkKilled() override;
  void Rewind() override;

 protected:
  void Capture() override;
  void Render(float eased, int loop) override;

 private:
  struct Child {
    float start = 0;
    float length = 0;
    std::shared_ptr<TweenCore> core;
    bool done = false;
  };

  void PlayTo(float position, bool atEnd);
  void RewindChildren();

  std::vector<Child> children_;
  float lastInsert_ = 0;
  int renderedLoop_ = -1;
};

}  // namespace platform
