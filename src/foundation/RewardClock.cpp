/*
 * Computes the whole seconds spent away and checks that a time is believable.
 */
#include "foundation/RewardClock.h"

#include <algorithm>
#include <cmath>

int RewardClock::SecondsAway(platform::DateTime lastPause, platform::DateTime latest, platform::DateTime now) {
  const platform::DateTime from = Later(lastPause, latest);
  const double away = std::trunc((now - from).TotalSeconds());
  // Clamped while still a double: casting a value beyond int's range is undefined.
  return static_cast<int>(std::clamp(away, 0.0, 2147483647.0));
}

bool RewardClock::IsPlausible(platform::DateTime time) {
  static const platform::DateTime earliest(1970, 1, 1);
  static const platform::DateTime end(2100, 1, 1);
  return time >= earliest && time < end;
}
