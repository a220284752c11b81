// RewardClock: time as the rewards see it, which only moves forward. Power
// coming back while the game is closed, the sign-in's days of play and the
// season all count from the latest time the game has seen (the time
// service's when it answered, the device clock otherwise), kept under
// "LatestTimeSeen". A clock moved back behind it passes no time at all: the
// game goes on from the latest time once the clock catches up.
//
//   RewardClock::SecondsAway(pause 10:00, latest 13:05, now 13:10)  // 300: from 13:05, not 10:00
//   RewardClock::SecondsAway(pause 13:05, latest 13:05, now 10:00)  // 0: the clock is behind
//   RewardClock::IsNewDay(5 March 23:59, 6 March 00:01)             // true: a calendar day
//   RewardClock::IsNewDay(5 March, 5 April)                          // true: not the day of the month
//   RewardClock::IsNewDay(6 March, 5 March)                          // false: backwards is no day
#pragma once

#include "platform/core/DateTime.h"

#include <string_view>

class RewardClock {
 public:
  RewardClock() = delete;

  static constexpr std::string_view kLatestTimeKey = "LatestTimeSeen";

  // Whole seconds from the later of the last pause and the latest time seen
  // to `now`; 0 when `now` is not after both. A zero date counts as unknown.
  static int SecondsAway(platform::DateTime lastPause, platform::DateTime latest, platform::DateTime now);
  // The later of the two.
  static platform::DateTime Later(platform::DateTime a, platform::DateTime b) { return a < b ? b : a; }
  // A later calendar date (local): a day of play.
  static bool IsNewDay(platform::DateTime last, platform::DateTime now) { return now.Date() > last.Date(); }
  // A time a device clock gives: from 1970 up to (not including) 2100. A
  // stored time outside was not written by the game.
  static bool IsPlausible(platform::DateTime time);
};
