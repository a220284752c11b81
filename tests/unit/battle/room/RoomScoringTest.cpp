/*
 * Checks how finds in a battle round turn into points, ranks and charged power. The rule tests
 * call ScoreRules directly with plain numbers. The card tests build a room through the fixture,
 * fill a card's pool and the round's marks, call AddFindCount and then read both the card's
 * counters and what the round recorded in finds. The order matters: a card scores only while its
 * room exists, and round->gameTime has to be set before the find whose time points it decides.
 */
#include "RoomFixture.h"
#include "battle/room/ScoreRules.h"
#include "foundation/EventManager.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace room_test {
namespace {

struct TimeCase {
  int gameTime, allGameTime, expected;
};

// The expected values follow gameTime / 30 + 1, capped at the step count: 75 s gives 3, while 120
// s would give 5 and is held to 4. With 25 s in all, the integer division leaves no steps and the
// cap makes the result 0.
TEST(ScoreRulesTest, TimePointsFallFromTheStepCountToOne) {
  // 120 s is four steps of 30 s; a battle shorter than one step pays nothing.
  const TimeCase cases[] = {
      {120, 120, 4}, {90, 120, 4}, {89, 120, 3}, {75, 120, 3}, {30, 120, 2},
      {29, 120, 1},  {1, 120, 1},  {0, 120, 1},  {25, 25, 0},  {0, 0, 0},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(ScoreRules::TimePoints(c.gameTime, c.allGameTime, c.allGameTime / 30), c.expected)
        << c.gameTime << " of " << c.allGameTime << " s left";
  }
}

TEST(ScoreRulesTest, RoundRewardByRankAndNothingBeyondTheTable) {
  EXPECT_EQ(ScoreRules::RoundReward(1), 40);
  EXPECT_EQ(ScoreRules::RoundReward(2), 30);
  EXPECT_EQ(ScoreRules::RoundReward(3), 20);
  EXPECT_EQ(ScoreRules::RoundReward(4), 10);
  platform::LogCapture log;
  EXPECT_EQ(ScoreRules::RoundReward(5), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "rank 5"));
}

using ScoreCardTest = RoomFixture;

TEST_F(ScoreCardTest, PlayerFindScoresDifficultyAndTimeAndKeepsThePool) {
  auto room = MakeRoom(BattleType::PVE);
  ActorBattleData* self = room->GetSelfActorData();
  self->AddIndexPool(kLevel, 1);
  self->AddIndexPool(kLevel, 2);
  self->AddIndexPool(kLevel, 2);  // a group is offered once
  // AddFindCount looks the group up among the marks, so a group in the pool without a mark here
  // would stop with an error instead of scoring.
  round->marks = {{kLevel, 1}, {kLevel, 2}};

  round->gameTime = 75;
  self->AddFindCount(1, kLevel, 2);
  round->gameTime = 1;
  self->AddFindCount(1, kLevel, 1);

  EXPECT_EQ(self->FindCount, 2);
  EXPECT_EQ(self->FindCountByCurFindItem, 2);
  EXPECT_EQ(self->FindScore, 4);
  EXPECT_EQ(self->TimeScore, 3 + 1);
  EXPECT_EQ(self->ScoreTotal(), 8);
  EXPECT_EQ(round->finds, (std::vector<std::pair<int, int>>{{1001, 2}, {1001, 1}}));
  // The groups were found as 2 then 1, so 1 then 2 here is the running find count, not the group.
  EXPECT_EQ(round->gameEndChecks, (std::vector<int>{1, 2}));
  EXPECT_EQ(self->dicIndexPool.at(kLevel), (std::vector<int>{1, 2}));
}

TEST_F(ScoreCardTest, RobotDrawsFromTheEarliestLevelAndStopsWhenThePoolIsEmpty) {
  platform::Random::Seed(7);
  auto room = MakeRoom(BattleType::PVP);
  auto robot = Robot(-3);
  room->AddActorBattleData(robot);
  robot->AddIndexPool(8, 1);
  robot->AddIndexPool(8, 2);
  robot->AddIndexPool(9, 1);
  round->marks = {{8, 1}, {8, 2}, {9, 1}};
  int sorts = 0;
  GameAction<> onSort([&] { ++sorts; });
  EventManager::ActionOnActorBattleRankChange.Add(onSort);

  // Level and group are passed as 0 because a robot takes its find from its own pool: both groups
  // of level 8 in a random order, then the one of level 9.
  for (int i = 0; i < 3; ++i) robot->AddFindCount(1, 0, 0);
  std::set<int> levelEight{round->finds[0].second, round->finds[1].second};
  EXPECT_EQ(levelEight, (std::set<int>{1, 2}));
  EXPECT_EQ(round->finds[2], std::make_pair(-3, 1));
  EXPECT_TRUE(robot->dicIndexPool.empty());
  EXPECT_EQ(sorts, 3);

  const int total = robot->ScoreTotal();
  robot->AddFindCount(1, 0, 0);  // nothing left: no points, not even for time, and no sort
  EXPECT_EQ(robot->ScoreTotal(), total);
  EXPECT_EQ(robot->FindCount, 3);
  EXPECT_EQ(sorts, 3);
  // The listener captures the local sorts by reference, so it must come off before the test
  // returns.
  EventManager::ActionOnActorBattleRankChange.Remove(onSort);
}

TEST_F(ScoreCardTest, FindOfAnUnmarkedGroupStopsWithAnError) {
  auto room = MakeRoom(BattleType::PVE);
  ActorBattleData* self = room->GetSelfActorData();
  self->AddIndexPool(kLevel, 1);
  platform::LogCapture log;
  self->AddFindCount(1, kLevel, 5);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no mark for group 5"));
  EXPECT_EQ(self->ScoreTotal(), 0);
  EXPECT_TRUE(round->finds.empty());
}

TEST_F(ScoreCardTest, CardOutsideARoundOrOfAnEliminatedRobotScoresNothing) {
  auto robot = Robot(-4);
  // With a group in the pool, an empty pool cannot be what keeps the score at 0.
  robot->AddIndexPool(8, 1);
  robot->AddFindCount(1, 8, 1);
  EXPECT_EQ(robot->ScoreTotal(), 0);
  {
    auto room = MakeRoom(BattleType::PVP);
    room->AddActorBattleData(robot);
  }
  robot->AddFindCount(1, 8, 1);  // the room is gone, the robot's routine may still run
  EXPECT_EQ(robot->FindCount, 0);
}

TEST_F(ScoreCardTest, SortGivesDistinctRanksToEqualTotals) {
  auto room = MakeRoom(BattleType::PVP);
  const int totals[] = {10, 30, 10, 20};
  for (int i = 0; i < 4; ++i) {
    auto robot = Robot(-(i + 1));
    robot->FindScore = totals[i];
    room->AddActorBattleData(robot);
  }
  room->ActorSort();
  EXPECT_EQ(room->GetActorData(-2)->Rank, 1);
  EXPECT_EQ(room->GetActorData(-4)->Rank, 2);
  // Both have 10 points, so either may be third; only the pair of ranks is fixed.
  std::set<int> tied{room->GetActorData(-1)->Rank, room->GetActorData(-3)->Rank};
  EXPECT_EQ(tied, (std::set<int>{3, 4}));
}

struct PowerCase {
  GameType gameType;
  BattleType battleType;
  int powerBefore, powerAfter;
};

TEST_F(ScoreCardTest, RoomChargesPowerOnlyForGamesAlone) {
  const PowerCase cases[] = {
      {GameType::FindLevel, BattleType::PVE, 5, 3},    // the chapter game's EnergyUse
      {GameType::SearchLevel, BattleType::PVE, 5, 4},  // a search game costs 1
      {GameType::FindLevel, BattleType::PVE, 1, 1},    // not enough: nothing taken, room made
      {GameType::FindLevel, BattleType::PVP, 5, 5},    // versus charges nothing
  };
  for (const PowerCase& c : cases) {
    // The constructor does the charging, so the stock has to be set before it runs.
    player->dicPlayerPackge[0] = c.powerBefore;
    RoomManager room(1, kChapter, kChapterGame, c.gameType, c.battleType, {kLevel});
    EXPECT_EQ(player->GetResNum(0), c.powerAfter)
        << static_cast<int>(c.gameType) << static_cast<int>(c.battleType);
  }
}

TEST_F(ScoreCardTest, AddingAnActorTwiceKeepsTheFirstCard) {
  auto room = MakeRoom(BattleType::PVP);
  auto first = Robot(-1);
  room->AddActorBattleData(first);
  platform::LogCapture log;
  room->AddActorBattleData(Robot(-1));
  EXPECT_EQ(room->GetActorData(-1), first.get());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "actor -1"));
}

}  // namespace
}  // namespace room_test
