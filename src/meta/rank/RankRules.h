// RankRules: the season ranking's small rules, as pure functions: where the
// list is centred for a place, where an entry sits in the list's viewport,
// how the player's own line sticks to the edges, and the time left in a season.
//
//   RankListGeometry list{150, 12, 10, 736};                  // cell, spacing, padding, viewport
//   int from = RankRules::CentreEntry(40);                     // 39: the entry of place 40
//   float y = RankRules::EntryCentreY(list, 11, offset);        // 0 when entry 11 is centred
//   float line = RankRules::ClampY(y);                          // -293 ... 293
//   int left = RankRules::SecondsLeft(now, season->DateTime);   // whole seconds, may be negative
//   std::string rules = RankRules::RuleText(2 * 86400);         // the 规则 box, "...本季还剩2天。"
#pragma once

#include "platform/core/DateTime.h"

#include <string>

// A vertical list from the top down; positions are y up from the viewport's centre.
struct RankListGeometry {
  float cellSize = 150;
  float spacing = 12;
  float paddingStart = 10;
  float viewLength = 736;
};

class RankRules {
 public:
  RankRules() = delete;

  // The own line never goes farther from the list's centre than this.
  static constexpr float kSelfEdge = 293;
  // The ranking shows this many places.
  static constexpr int kShownPlaces = 100;
  static constexpr float kScrollSeconds = 2;

  static float ClampY(float y);
  // The list entry a place is centred on: place - 1 within the shown places, else the first.
  static int CentreEntry(int place);
  // The centre of entry `index` at scroll offset `offset`, y up from the viewport's centre.
  static float EntryCentreY(const RankListGeometry& list, int index, float offset);
  // Whole seconds from `now` to `end` (fractions dropped; negative once past).
  static int SecondsLeft(platform::DateTime now, platform::DateTime end);
  // The season's rules as the 规则 box tells them, with the time left when the
  // season is known (more than 0 seconds left).
  static std::string RuleText(int secondsLeft);
};
