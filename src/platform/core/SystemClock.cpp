/*
 * Each Tick passes the seconds since last_ to StepFrame; Restart moves last_ without stepping a
 * frame.
 */
#include "platform/core/SystemClock.h"

namespace platform {

void SystemClock::Tick() {
  auto now = std::chrono::steady_clock::now();
  StepFrame(std::chrono::duration<double>(now - last_).count());
  last_ = now;
}

void SystemClock::Restart() {
  last_ = std::chrono::steady_clock::now();
}

}  // namespace platform
