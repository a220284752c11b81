// ScoreRules: the numbers of scoring that do not depend on who scores: the
// time points of a find, the round reward of a rank and the best-first order
// of score totals. RoomManager and ActorBattleData apply them.
//
//   int t = ScoreRules::TimePoints(75, 120, 4);       // 3: 0.625 x 4 = 2.5 -> 2 + 1
//   int bonus = ScoreRules::RoundReward(1);           // 40
//   std::stable_sort(list.begin(), list.end(), ScoreRules::IsBetter);
#pragma once

#include <memory>

class ActorBattleData;

class ScoreRules {
 public:
  ScoreRules() = delete;

  // Points for a find with gameTime of allGameTime seconds left in a battle of
  // `steps` time-score steps: a find with all the time left is worth `steps`,
  // one at the very end 1. A battle without steps (shorter than one step, or
  // without time) gives 0.
  static int TimePoints(int gameTime, int allGameTime, int steps);

  // The round reward of a 1-based rank (GameConfig::DicActorSortAddScore);
  // 0, logged, for a rank the table lacks.
  static int RoundReward(int rank);

  // Best first: a higher ScoreTotal goes before a lower one.
  static int Compare(const ActorBattleData& a, const ActorBattleData& b);
  static bool IsBetter(const std::shared_ptr<ActorBattleData>& a, const std::shared_ptr<ActorBattleData>& b);
};
