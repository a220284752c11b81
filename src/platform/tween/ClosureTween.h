// ClosureTween: a tween kind whose start and drawing are two closures
// (internal to the tween module).
//
// Value, path, typewriter and delay tweens are all this core with different
// closures, so the timing rules live in TweenCore alone.
//
//   auto core = std::make_shared<platform::ClosureTween>(
//       [&] { from = get(); },                                  // capture, once
//       [&](float eased, int increments) { set(Lerp(from, to, eased)); });
#pragma once

#include "platform/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace platform {

class ClosureTween final : public TweenCore {
 public:
  using CaptureFn = std::function<void()>;
  // `increments` counts the loops already played when the loop type is
  // Incremental, and is 0 otherwise.
  using RenderFn = std::function<void(float eased, int increments)>;

  ClosureTween(CaptureFn capture, RenderFn render)
      : capture_(std::move(capture)), render_(std::move(render)) {}

 protected:
  void Capture() override {
    if (capture_) capture_();
  }
  void Render(float eased, int loop) override {
    if (render_) render_(eased, loopType == LoopType::Incremental ? loop : 0);
  }

 private:
  CaptureFn capture_;
  RenderFn render_;
};

}  // namespace platform
