// PowerRules: the numbers of power regeneration, apart from who holds the
// power: one point every 1800 seconds while the player holds fewer than 5,
// the same for the time the game was closed, and the gold price of a refill.
// PowerAddController applies them.
//
//   PowerRules::Step s = PowerRules::Tick(3, 1799);            // {0, 1}: the 1800th second gives a point
//   PowerRules::Step away = PowerRules::Offline(2, 0, 4000);  // {400, 2}: two points, 400 s towards a third
//   PowerRules::Offline(3, 0, 7200);                          // {0, 2}: capped at 5 points
//   int gold = PowerRules::RefillPrice(0);                    // 500: 5 points at 100 gold
#pragma once

#include "foundation/GameConfig.h"

class PowerRules {
 public:
  PowerRules() = delete;

  static constexpr int kMaxAddPower = GameConfig::MaxAddPower;
  static constexpr int kSecondsPerPoint = GameConfig::TimeAutoAddPower * 60;

  // The clock after a step and the points the step adds.
  struct Step {
    int powerAddTime = 0;
    int points = 0;
    bool operator==(const Step&) const = default;
  };

  // One second of play holding `power` points. At the cap (or above it: bought
  // and rewarded points are kept) the clock rests at 0.
  static Step Tick(int power, int powerAddTime);

  // `seconds` away holding `power` points. Whole periods become points, up to
  // the cap (reaching it rests the clock); the rest of a period is added to the
  // clock, which may then hold 1800 or more until the next Tick turns that into
  // a point.
  static Step Offline(int power, int powerAddTime, int seconds);

  // Seconds until the next point, as the countdowns show it (never below 0).
  static int SecondsToNext(int powerAddTime);

  // The points and the gold of a refill to the cap.
  static int RefillCount(int power);
  static int RefillPrice(int power) { return GameConfig::PowerPrice * RefillCount(power); }
};
