/*
 * Computes scoring numbers without keeping any state: results come from the arguments, the cards'
 * totals and the reward table in GameConfig.
 */
#include "battle/room/ScoreRules.h"

#include "battle/room/ActorBattleData.h"
#include "foundation/GameConfig.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

int ScoreRules::TimePoints(int gameTime, int allGameTime, int steps) {
  if (steps <= 0 || allGameTime <= 0) return 0;
  double slider = static_cast<double>(gameTime) / static_cast<double>(allGameTime);
  // With 120 of 120 seconds and 4 steps this gives 4 + 1 = 5, which the clamp brings back to 4.
  int points = static_cast<int>(std::floor(slider * steps)) + 1;
  return std::clamp(points, 1, steps);
}

int ScoreRules::RoundReward(int rank) {
  const auto& rewards = GameConfig::DicActorSortAddScore();
  auto found = rewards.find(rank);
  if (found != rewards.end()) return found->second;
  platform::Log::Error("ScoreRules: no round reward for rank {}", rank);
  return 0;
}

int ScoreRules::Compare(const ActorBattleData& a, const ActorBattleData& b) {
  if (a.ScoreTotal() > b.ScoreTotal()) return -1;
  return a.ScoreTotal() == b.ScoreTotal() ? 0 : 1;
}

bool ScoreRules::IsBetter(const std::shared_ptr<ActorBattleData>& a,
                          const std::shared_ptr<ActorBattleData>& b) {
  // Equal totals give false both ways, as std::stable_sort requires, so ties keep their order.
  return Compare(*a, *b) < 0;
}
