/*
 * Works out power regeneration as plain arithmetic, keeping no state: the caller stores the
 * returned clock and pays out the points.
 */
#include "meta/power/PowerRules.h"

#include <algorithm>

PowerRules::Step PowerRules::Tick(int power, int powerAddTime) {
  if (power >= kMaxAddPower) return {0, 0};
  ++powerAddTime;
  if (powerAddTime >= kSecondsPerPoint) return {0, 1};
  return {powerAddTime, 0};
}

PowerRules::Step PowerRules::Offline(int power, int powerAddTime, int seconds) {
  if (power >= kMaxAddPower) return {0, 0};
  seconds = std::max(seconds, 0);
  // With 2 points, 1700 s gathered and 2000 s away: 1900 s and 1 point.
  Step step{powerAddTime + seconds % kSecondsPerPoint, seconds / kSecondsPerPoint};
  if (power + step.points >= kMaxAddPower) step = {0, kMaxAddPower - power};
  return step;
}

int PowerRules::SecondsToNext(int powerAddTime) {
  return std::max(kSecondsPerPoint - powerAddTime, 0);
}

int PowerRules::RefillCount(int power) {
  return std::max(kMaxAddPower - power, 0);
}
