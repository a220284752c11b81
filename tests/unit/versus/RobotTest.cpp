// Robots: timetables spread over the round, the catch-up after a network
// loss, elimination, the target choice and the choice of a match's robots.
#include "VersusFixture.h"

#include "foundation/EventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace versus_test {
namespace {

using ::testing::Each;
using ::testing::Lt;

class RobotTest : public VersusFixture {
 protected:
  // Counts down so that each run of a case adds a card with an id of its own to the shared room.
  int nextId = 0;

  // The seconds at which `card` found something, stepping until `until`;
  // `ended` is the second after which the behaviour stopped thinking.
  std::vector<int> FindSeconds(RobotBehaviour& behaviour, ActorBattleData& card, int until, int* ended) {
    std::vector<int> at;
    int found = card.FindCount;
    auto note = [&] {
      // A loop, not an if: two finds within one second give two entries, so a window acted on
      // twice shows up in the caller's comparison.
      for (; found < card.FindCount; ++found) at.push_back(static_cast<int>(seconds));
      // The first stop wins, so the caller must pass `ended` as -1. The call before the loop
      // catches a behaviour that has already stopped on entry.
      if (*ended < 0 && !behaviour.IsThinking()) *ended = static_cast<int>(seconds);
    };
    note();
    while (seconds < until) {
      Second();
      note();
    }
    return at;
  }
};

// One timetable and what it must lead to. The step is the round length over the number of entries
// in whole seconds, so 100 s over three entries gives 33; the acting windows are the positions of
// the 1s, counted from 0.
struct Timetable {
  int allGameTime;
  const char* behaviour;
  int timeStep;
  std::vector<int> actingWindows;
};

TEST_F(RobotTest, ATimetableActsOnceAtARandomSecondOfEachActingWindowAndEndsAfterItsLast) {
  const std::vector<Timetable> cases = {
      {120, "1,0,1,1,0,1", 20, {0, 2, 3, 5}},
      {100, "1,1,1", 33, {0, 1, 2}},
      {90, "1", 90, {0}},
      {60, "0,0,0", 20, {}},
  };
  for (const Timetable& t : cases) {
    // The second within a window is random, so several seeds check that the windows come out the
    // same whichever second is drawn.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE(std::string(t.behaviour) + " seed " + std::to_string(seed));
      platform::Random::Seed(seed);
      auto card = Card(--nextId);
      RobotBehaviour behaviour(card, Behaver(1, 1, t.behaviour), runner, nullptr);
      // The fixture's clock runs on from case to case, so the expected times are counted from
      // here.
      const double start = seconds;
      behaviour.StartThink(t.allGameTime);
      ASSERT_EQ(behaviour.TimeStep(), t.timeStep);
      const int entries = static_cast<int>(behaviour._robotBehaverDataItem->ListBehavior.size());
      // Watches one step longer than the timetable lasts, to see the routine stop: six entries of
      // 20 s end at 120, and the watch goes on to 140.
      const int windowsEnd = static_cast<int>(start) + (entries + 1) * t.timeStep;
      int ended = -1;
      std::vector<int> at = FindSeconds(behaviour, *card, windowsEnd, &ended);

      std::vector<int> windows;
      // Whole division turns a second into its window: with a step of 20, a find 47 s after the
      // start falls in window 2.
      for (int second : at) windows.push_back((second - static_cast<int>(start)) / t.timeStep);
      EXPECT_EQ(windows, t.actingWindows);
      // The step of the window after the last one ends the routine.
      EXPECT_GE(ended, static_cast<int>(start) + entries * t.timeStep);
      EXPECT_LE(ended, windowsEnd);
      EXPECT_EQ(behaviour.IndexBehaver(), entries);
    }
  }
}

TEST_F(RobotTest, TwoBehavioursOfOneRobotAddUpTheirFinds) {
  auto card = Card(-1);
  auto row = RobotRow(1, 1, "1,2");
  auto item = std::make_shared<RobotDataItem>(row);
  item->listRobotBehaver = {Behaver(1, 1, "1,1"), Behaver(2, 1, "1,1")};
  ::Robot robot(card, item, runner, nullptr);
  // 60 s over two entries makes windows of 30 s. Each behaviour finds once per window, so the pair
  // makes two finds in each.
  robot.StartThink(60);
  int firstHalf = card->FindCount;
  while (seconds < 29) Second();
  // Read at 29, before the second window opens at 30: by then both first finds are due, whatever
  // seconds were drawn.
  firstHalf = card->FindCount;
  while (seconds < 60) Second();
  EXPECT_EQ(firstHalf, 2);
  EXPECT_EQ(card->FindCount, 4);
}

TEST_F(RobotTest, AnUnknownBehaviourTypeIsLoggedAndItsTimetableStillAdvances) {
  auto card = Card(-1);
  RobotBehaviour behaviour(card, Behaver(1, 3, "1,0"), runner, nullptr);
  platform::LogCapture capture;
  // The steps are called by hand, without a routine. Only the entry 1 needs a behaviour type to
  // act with, so two steps log one error, while the index moves on for both.
  behaviour.ThinkStep();
  behaviour.ThinkStep();
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "没有找到合适的机器人行为类型，跳过"));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
  EXPECT_EQ(behaviour.IndexBehaver(), 2);
  EXPECT_EQ(card->FindCount, 0);
}

TEST_F(RobotTest, ATimetableLongerThanTheRoundIdlesInsteadOfSpinning) {
  auto card = Card(-1);
  RobotBehaviour behaviour(card, Behaver(1, 1, "1,1,1,1"), runner, nullptr);
  platform::LogCapture capture;
  // 3 s over four entries is a step of 0 in whole seconds. Waiting 0 s between steps would never
  // let time pass, so thinking must not start.
  behaviour.StartThink(3);
  EXPECT_FALSE(behaviour.IsThinking());
  EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1);
}

// A manager over one robot of twelve 10-second windows, every one a find.
class RobotManagerTest : public RobotTest {
 protected:
  void SetUp() override {
    RobotTest::SetUp();
    // Level 1 has two robots to choose from, levels 2 and 3 one each. A test that needs other
    // tables replaces these rows before MakeManager, which reads them when it is called.
    robotRows = {RobotRow(1, 1, "1"), RobotRow(2, 1, "1"), RobotRow(3, 2, "1"), RobotRow(4, 3, "1")};
    matchRows = {MatchRow(1, 1, 1000, "1,2,3", "10,10,10")};
  }

  std::unique_ptr<RobotManager> MakeManager() {
    auto robots = std::make_shared<RobotDataModule>(RobotDataModule::Rows(robotRows.begin(), robotRows.end()));
    for (const auto& item : robots->listData) item->listRobotBehaver = {Behaver(1, 1, timetable)};
    auto match = std::make_shared<MatchRobotDataModule>(MatchRobotDataModule::Rows(matchRows.begin(), matchRows.end()));
    return std::make_unique<RobotManager>(match, robots, runner, Round());
  }

  // The match's robots in the room, with pools to find from.
  std::vector<std::shared_ptr<ActorBattleData>> Match(RobotManager& robots) {
    // Index 100 lies within the 1 to 1000 of the match row. The thirty groups given to each card
    // outnumber the twelve entries of the timetable, so the pool does not run dry.
    auto cards = robots.GetRobotByPlayerIndexRang(100);
    for (auto& card : cards) {
      room->AddActorBattleData(card);
      for (int group = 1; group <= 30; ++group) {
        stand->marks.insert({kLevelId, group});
        card->AddIndexPool(kLevelId, group);
      }
    }
    return cards;
  }

  // A match of `size` robots. The draw seeds itself from the clock, which
  // stands still in tests: each try moves it on a little.
  std::vector<std::shared_ptr<ActorBattleData>> Draw(RobotManager& robots, size_t size) {
    std::vector<std::shared_ptr<ActorBattleData>> cards;
    // After 500 tries the last draw is handed back whatever its size, so callers assert the size
    // first. Unlike Match, this puts no card in the room and fills no pool.
    for (int tries = 0; tries < 500 && cards.size() != size; ++tries) {
      clock->Advance(platform::TimeSpan::FromMilliseconds(1.7));
      cards = robots.GetRobotByPlayerIndexRang(100);
    }
    return cards;
  }

  std::vector<std::shared_ptr<Robot_Item>> robotRows;
  std::vector<std::shared_ptr<MatchRobot_Item>> matchRows;
  std::string timetable = "1,1,1,1,1,1,1,1,1,1,1,1";
};

TEST_F(RobotManagerTest, NetworkLostForTwentyFiveSecondsWithFortyLeftTakesTheTimeAndTwoStepsAtOnce) {
  auto robots = MakeManager();
  auto cards = Match(*robots);
  ASSERT_FALSE(cards.empty());
  EventManager::TriggerActionOnStartBattle();
  while (seconds < 80) Second();
  const ::Robot& robot = *robots->listRobotInfo.begin()->second;
  ASSERT_EQ(robot.listRobotBehaviour[0]->TimeStep(), 10);
  const int index = robot.listRobotBehaviour[0]->IndexBehaver();
  const int found = cards[0]->FindCount;
  // Nothing in the fixture counts gameTime down as seconds pass, so the test sets what a round of
  // 120 s has left after 80.
  log.gameTime = 40;

  EventManager::TriggerActionOnHaveNetChange(false);
  for (int i = 0; i < 25; ++i) Second();  // paused: no steps meanwhile
  EXPECT_EQ(robot.listRobotBehaviour[0]->IndexBehaver(), index);
  EventManager::TriggerActionOnHaveNetChange(true);

  // The 25 s away come off the 40 left, and 25 / 10 makes two whole steps to catch up; as every
  // entry is a 1, both are finds.
  EXPECT_EQ(log.timeChanges, std::vector<int>{-25});
  EXPECT_EQ(log.gameTime, 15);
  EXPECT_EQ(log.endGames, 0);
  EXPECT_EQ(robot.listRobotBehaviour[0]->IndexBehaver(), index + 2);
  EXPECT_EQ(cards[0]->FindCount, found + 2);
  // The routines go on from where they were paused.
  EXPECT_TRUE(robot.listRobotBehaviour[0]->IsThinking());
  EXPECT_FALSE(robot.listRobotBehaviour[0]->taskState.IsPaused());
}

TEST_F(RobotManagerTest, NetworkBackAfterTheTimeRanOutEndsTheRoundOnceAndOnlyWhileAVersusRoundRuns) {
  auto robots = MakeManager();
  Match(*robots);
  // No round yet: nothing happens.
  EventManager::TriggerActionOnHaveNetChange(false);
  log.now = log.now.AddSeconds(500);
  EventManager::TriggerActionOnHaveNetChange(true);
  EXPECT_EQ(log.endGames, 0);

  EventManager::TriggerActionOnStartBattle();
  log.gameTime = 40;
  EventManager::TriggerActionOnHaveNetChange(false);
  // 50 s away against 40 left: the round is over, so EndGame takes the place of a time change and
  // timeChanges stays empty.
  log.now = log.now.AddSeconds(50);
  EventManager::TriggerActionOnHaveNetChange(true);
  EXPECT_EQ(log.endGames, 1);
  EXPECT_TRUE(log.timeChanges.empty());

  // The round has ended: a later loss and return never ends it again.
  EventManager::TriggerActionOnBattleEnd();
  EventManager::TriggerActionOnHaveNetChange(false);
  log.now = log.now.AddSeconds(50);
  EventManager::TriggerActionOnHaveNetChange(true);
  EXPECT_EQ(log.endGames, 1);

  // A game played alone does not start the robots.
  log.versus = false;
  EventManager::TriggerActionOnStartBattle();
  EXPECT_FALSE(robots->IsRoundRunning());
}

// Before: the network lost on the board between the rounds left round 2
// running offline (its robots and clock), and its return took the board's 24 s
// and the round's 10 s off the clock and gave the robots all 34 again.
TEST_F(RobotManagerTest, ARoundStartedWithoutTheNetworkStandsAndCountsItsOfflineTimeFromItsStart) {
  auto robots = MakeManager();
  auto cards = Match(*robots);
  ASSERT_FALSE(cards.empty());
  EventManager::TriggerActionOnStartBattle();
  while (seconds < 30) Second();
  EventManager::TriggerActionOnBattleEnd();  // the board
  EventManager::TriggerActionOnHaveNetChange(false);
  // These 24 s belong to the board and must not count: with them the return would take off 49 s
  // and catch up four steps instead of 25 s and two.
  for (int i = 0; i < 24; ++i) Second();

  EventManager::TriggerActionOnStartBattle();  // round 2, offline
  EXPECT_TRUE(log.clockPaused);
  const RobotBehaviour& behaviour = *robots->listRobotInfo.begin()->second->listRobotBehaviour[0];
  ASSERT_EQ(behaviour.TimeStep(), 10);
  for (int i = 0; i < 25; ++i) Second();
  EXPECT_EQ(behaviour.IndexBehaver(), 0) << "no robot finds while the network is gone";
  EventManager::TriggerActionOnHaveNetChange(true);

  EXPECT_EQ(log.timeChanges, std::vector<int>{-25});
  EXPECT_EQ(behaviour.IndexBehaver(), 2);
  EXPECT_FALSE(behaviour.taskState.IsPaused());
}

TEST_F(RobotManagerTest, EliminationStopsOnlyTheRobotsThatAreOutAndTheRestStartAfreshNextRound) {
  // All the weight lies on level 2, which all three robots share, so a draw can still reach three.
  matchRows = {MatchRow(1, 1, 1000, "1,2,3", "0,100,0")};
  robotRows = {RobotRow(1, 2, "1"), RobotRow(2, 2, "1"), RobotRow(3, 2, "1")};
  auto robots = MakeManager();
  std::vector<std::shared_ptr<ActorBattleData>> cards = Draw(*robots, 3);
  ASSERT_EQ(cards.size(), 3u);
  EventManager::TriggerActionOnStartBattle();
  while (seconds < 30) Second();

  // 1001 is the player, whom listRobotInfo does not hold: such an id must pass without effect.
  std::vector<int> out = {cards[1]->ID(), cards[2]->ID(), 1001};
  // The raw pointer stays good because this robot is not taken out of listRobotInfo, and the same
  // object starts again in the next round.
  RobotBehaviour* kept = robots->listRobotInfo.at(cards[0]->ID())->listRobotBehaviour[0].get();
  EventManager::TriggerActionOnEliminateActor(out);
  ASSERT_EQ(robots->listRobotInfo.size(), 1u);
  EXPECT_TRUE(robots->listRobotInfo.contains(cards[0]->ID()));
  EXPECT_TRUE(kept->IsThinking());

  EventManager::TriggerActionOnBattleEnd();
  EXPECT_FALSE(kept->IsThinking());
  EventManager::TriggerActionOnStartBattle();
  EXPECT_TRUE(kept->IsThinking());
  // Three windows of 10 s had gone by in the first round, so an index of 0 or 1 shows that the
  // timetable began again.
  EXPECT_LE(kept->IndexBehaver(), 1);
}

TEST_F(RobotManagerTest, TheTargetIsThePlayerWithOneRobotAndNeverTheRobotItself) {
  auto robots = MakeManager();
  std::vector<std::shared_ptr<ActorBattleData>> cards = Draw(*robots, 1);
  ASSERT_EQ(cards.size(), 1u);
  // The choice is random, hence the many calls. With one robot, ruling out the asker leaves the
  // player alone.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(robots->GetRandomRobotId(cards[0]->ID()), 1001);

  cards = Draw(*robots, 3);
  ASSERT_EQ(cards.size(), 3u);
  std::set<int> targets;
  for (int i = 0; i < 200; ++i) targets.insert(robots->GetRandomRobotId(cards[0]->ID()));
  EXPECT_FALSE(targets.contains(cards[0]->ID()));
  EXPECT_TRUE(targets.contains(1001));
  EXPECT_GE(targets.size(), 2u);
}

TEST_F(RobotManagerTest, AMatchDrawsOneToThreeDistinctRobotsWithNegativeIds) {
  auto robots = MakeManager();
  std::set<size_t> sizes;
  for (int i = 0; i < 60; ++i) {
    clock->Advance(platform::TimeSpan::FromMilliseconds(1.7));
    auto cards = robots->GetRobotByPlayerIndexRang(100);
    sizes.insert(cards.size());
    std::set<int> ids;
    for (const auto& card : cards) {
      ids.insert(card->ID());
      EXPECT_LT(card->ID(), 0);
      EXPECT_TRUE(robots->listRobotInfo.contains(card->ID()));
      // A card's id is the negated id of its row: robot 3 plays as -3.
      EXPECT_EQ(card->ActorInfo->Name, "robot" + std::to_string(-card->ID()));
    }
    EXPECT_EQ(ids.size(), cards.size());
    // Equal sizes show that the robots of the previous draw have left the list.
    EXPECT_EQ(robots->listRobotInfo.size(), cards.size());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
}

TEST_F(RobotManagerTest, TablesThatCannotFillAMatchGiveFewerRobotsWithAWarning) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<MatchRobot_Item>> match;
    size_t most;
  };
  // The limit follows the levels a row lists, not the robots there are: level 1 has two robots,
  // yet a row with that level alone gives one.
  const std::vector<Case> cases = {
      {"no row covers the index", {MatchRow(1, 200, 300, "1,2,3", "1,1,1")}, 0},
      {"two levels only", {MatchRow(1, 1, 1000, "1,2", "1,1")}, 2},
      {"weights that do not match", {MatchRow(1, 1, 1000, "1,2,3", "1,1")}, 0},
      {"one level with two robots", {MatchRow(1, 1, 1000, "1", "1")}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchRows = c.match;
    auto robots = MakeManager();
    platform::LogCapture capture;
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {
      clock->Advance(platform::TimeSpan::FromMilliseconds(1.7));
      // The size of a draw varies, so the largest of thirty is compared.
      most = std::max(most, robots->GetRobotByPlayerIndexRang(100).size());
    }
    EXPECT_EQ(most, c.most);
    EXPECT_GE(capture.Count(platform::LogLevel::Warning), 1);
  }
}

}  // namespace
}  // namespace versus_test
