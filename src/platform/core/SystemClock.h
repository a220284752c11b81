// SystemClock: the frame clock of a windowed run, measured on the steady clock.
//
//   platform::SystemClock clock;
//   while (running) {
//     clock.Tick();                  // once at the start of every frame
//     Update(clock.DeltaTime());
//   }
#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace platform {

class SystemClock final : public EngineClock {
 public:
  SystemClock() : last_(std::chrono::steady_clock::now()) {}

  // The frame that just ended lasted from the previous Tick (or construction,
  // or Restart) to now.
  void Tick();
  // The next frame starts now: the time since the last Tick is no frame's (a
  // phone's game loop sleeps while the game is in the background).
  void Restart();

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace platform
