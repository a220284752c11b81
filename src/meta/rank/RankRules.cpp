/*
 * Pure arithmetic for the ranking page, with no nodes or stored state.
 */
#include "meta/rank/RankRules.h"

#include "foundation/GameTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

float RankRules::ClampY(float y) {
  // 293 is 736 / 2 - 150 / 2: half the default viewport less half a cell, so a line of cell height
  // stays fully in view.
  return std::clamp(y, -kSelfEdge, kSelfEdge);
}

int RankRules::CentreEntry(int place) {
  return place >= 1 && place <= kShownPlaces ? place - 1 : 0;
}

float RankRules::EntryCentreY(const RankListGeometry& list, int index, float offset) {
  const float top = list.paddingStart + index * (list.cellSize + list.spacing) - offset;
  return list.viewLength / 2 - top - list.cellSize / 2;
}

int RankRules::SecondsLeft(platform::DateTime now, platform::DateTime end) {
  const double seconds = std::trunc((end - now).TotalSeconds());
  // Clamped while still a double, because casting a value outside int's range is undefined.
  constexpr double kMost = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(seconds, -kMost, kMost));
}

std::string RankRules::RuleText(int secondsLeft) {
  std::string text = "对战获胜赢得积分，积分决定段位。\n每个段位的奖励每赛季可领一次。\n赛季结束时积分清零";
  if (secondsLeft > 0) return text + "，本季还剩" + GameTool::TimeToString(secondsLeft) + "。";
  return text + "。";
}
