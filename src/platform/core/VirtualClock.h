// VirtualClock: a frame clock that moves only when told to, so headless runs
// and tests get the same frames every time and can play minutes in a moment.
//
//   platform::VirtualClock clock;
//   for (int i = 0; i < 600; ++i) clock.Advance(platform::VirtualClock::kHeadlessFrame);
//   // clock.GameTime() is 10 s, clock.FrameCount() is 600
#pragma once

#include "platform/core/Clock.h"

namespace platform {

class VirtualClock final : public EngineClock {
 public:
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  // One frame of `realSeconds`; game time moves by that times the time scale.
  void Advance(double realSeconds) { StepFrame(realSeconds); }
};

}  // namespace platform
