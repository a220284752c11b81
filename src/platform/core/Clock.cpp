/*
 * Advances game and real time one frame at a time, applying scale and pause to game time only.
 */
#include "platform/core/Clock.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

void EngineClock::SetTimeScale(double scale) {
  // Written as a negated >= so that NaN, which fails the comparison, is refused too.
  if (!(scale >= 0) || std::isinf(scale)) {
    Log::Warning("time scale {} refused; keeping {}", scale, timeScale_);
    return;
  }
  timeScale_ = scale;
}

void EngineClock::StepFrame(double realSeconds) {
  if (!(realSeconds >= 0) || std::isinf(realSeconds)) realSeconds = 0;
  realDeltaTime_ = realSeconds;
  deltaTime_ = paused_ ? 0 : realSeconds * timeScale_;
  realTime_ += realSeconds;
  gameTime_ += deltaTime_;
  ++frameCount_;
}

}  // namespace platform
