// Matchmaking: the stored cool-down and the time away, the refusals, the
// simulated search up to the first round, and a network loss during it.
#include "VersusFixture.h"

#include "foundation/EventManager.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "versus/MatchingManager.h"
#include "ServicesStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace versus_test {
namespace {

using ::testing::ElementsAre;

class MatchingTest : public VersusFixture {
 protected:
  void SetUp() override {
    VersusFixture::SetUp();
    auto robots = std::make_shared<RobotDataModule>(
        RobotDataModule::Rows{RobotRow(1, 1, "1"), RobotRow(2, 1, "1"), RobotRow(3, 1, "1")});
    // Each robot gets a behaviour list here, before the RobotManager is built on these rows.
    for (const auto& item : robots->listData) item->listRobotBehaver = {Behaver(1, 1, "1,1")};
    auto match = std::make_shared<MatchRobotDataModule>(
        MatchRobotDataModule::Rows{MatchRow(1, 1, 1000, "1,1,1", "1,1,1")});
    robotManager = std::make_unique<RobotManager>(match, robots, runner, Round());
    player = std::make_unique<ActorInfo>(1001, "侦探", "head_1");
  }

  // Records what matchmaking asks of the game, in order.
  class GameStandIn final : public IMatchingGame {
   public:
    explicit GameStandIn(MatchingTest& test) : test_(test) {}
    bool HasRoom() override { return test_.hasRoom; }
    void CreateRoom(const std::vector<std::shared_ptr<ActorBattleData>>& actors) override {
      for (const auto& actor : actors) test_.roomActors.push_back(actor->ID());
      // From here HasRoom() answers true, as it would once a real room exists.
      test_.hasRoom = true;
      test_.calls.push_back("room");
    }
    void StartGame() override { test_.calls.push_back("start"); }
    ActorInfo* GetPlayerInfo() override { return test_.player.get(); }
    void OpenCDView() override { test_.calls.push_back("cd view"); }
    void ShowTip(const std::string& tip) override { test_.calls.push_back(tip); }
    void OpenResultView() override { test_.calls.push_back("result view"); }
    void PlayResultViewOpenAnimation() override {
      test_.calls.push_back("result animation");
      // The opening of the result view is what sets the first round going: the manager's coroutine
      // runs on the test's runner, so Second() moves it on. The handle is kept in the fixture,
      // beyond this call.
      test_.startGame = test_.runner.Start(test_.matching->YieldStartGame());
    }
    void CloseResultView(std::function<void()> closed) override {
      test_.calls.push_back("result closed");
      // Runs at once, with no closing animation, so whatever the manager does next is recorded
      // right behind "result closed".
      closed();
    }
    void HideResultView() override { test_.calls.push_back("result hidden"); }

   private:
    MatchingTest& test_;
  };

  MatchingHooks Hooks() {
    MatchingHooks hooks;
    // The curtain closes and opens within the one call, so a step hung on either callback is
    // recorded directly after "curtain".
    ServicesStandIn::Use().OnCurtains([this](std::function<void()> closed, std::function<void()> opened) {
      calls.push_back("curtain");
      if (closed) closed();
      if (opened) opened();
    });
    // The hook can fire while Init is still running and matching is not yet assigned; -1 marks
    // such a report.
    hooks.RefreshMatchingCD.Set([this] { cdShown.push_back(matching ? matching->MatchingCD() : -1); });
    // Reads the state at the moment of the call, so the manager has to change it before it raises
    // the hook.
    hooks.ChangeMatchState.Set([this] { calls.push_back(matching->IsMatching() ? "indicator on" : "indicator off"); });
    hooks.RefreshMatchingDuration.Set([this](int seconds) { durations.push_back(seconds); });
    return hooks;
  }

  void Boot() { matching = MatchingManager::Init(*robotManager, runner, game, Hooks()); }

  std::unique_ptr<RobotManager> robotManager;
  std::unique_ptr<ActorInfo> player;
  GameStandIn game{*this};
  // Declared after robotManager and game, which Init receives, so it is destroyed before them.
  std::unique_ptr<MatchingManager> matching;
  platform::TaskHandle startGame;
  bool hasRoom = false;
  std::vector<int> roomActors;
  std::vector<std::string> calls;
  std::vector<int> cdShown;
  std::vector<int> durations;
};

struct TimeAway {
  const char* what;
  const char* stored;  // "MatchingDataJson"; nullptr: none
  // -1 is a defeat, 0 a win, 1 a round left unfinished.
  int lastBattleResult;
  int seconds;
  bool room;
  int cooldown;
};

TEST_F(MatchingTest, TheStoredCoolDownCountsTheTimeAwayByHowTheLastVersusGameEnded) {
  // A defeat takes the time away from the stored value: 55 - 20 = 35. An unfinished round starts
  // from the full 60 whatever is stored: 60 - 20 = 40, and 60 - 59 = 1. The result stops at 0, as
  // with 30 stored and 90 away. A win gives 0, and a room in play leaves the stored 30 untouched.
  const std::vector<TimeAway> cases = {
      {"a defeat, quit with 55 s left, back 20 s later", R"({"MatchingCD":55})", -1, 20, false, 35},
      {"an unfinished round counts as a defeat", R"({"MatchingCD":0})", 1, 20, false, 40},
      {"75 s after an unfinished round", R"({"MatchingCD":0})", 1, 75, false, 0},
      {"59 s after an unfinished round", nullptr, 1, 59, false, 1},
      {"a won game clears it", R"({"MatchingCD":40})", 0, 5, false, 0},
      {"stored 30, no time away", R"({"MatchingCD":30})", -1, 0, false, 30},
      {"more time away than left", R"({"MatchingCD":30})", -1, 90, false, 0},
      {"a room at the return keeps it", R"({"MatchingCD":30})", 1, 20, true, 30},
      {"an unreadable document", R"({"MatchingCD":"soon"})", -1, 0, false, 0},
      {"not JSON", "MatchingCD=30", -1, 0, false, 0},
  };
  for (const TimeAway& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored)
      PlayerPrefsTools::SetData(PlayerPrefsKey::MatchingDataJson, c.stored);
    else
      PlayerPrefsTools::SetData(PlayerPrefsKey::MatchingDataJson, "");
    PlayerPrefsTools::SetData(PlayerPrefsKey::LastBattleResult, c.lastBattleResult);
    // Set for every row, or the row with a room would carry over into those after it.
    hasRoom = c.room;
    Boot();
    matching->OffLine(c.seconds);
    EXPECT_EQ(matching->MatchingCD(), c.cooldown);
    // It keeps counting down while the game runs.
    for (int i = 0; i < 5; ++i) Second();
    // From 35 this leaves 30; from 1 it stays at 0 instead of reaching -4.
    EXPECT_EQ(matching->MatchingCD(), std::max(c.cooldown - 5, 0));
    // Ends the old manager before the next Boot(); assignment alone would create the new one while
    // the old still lived.
    matching.reset();
  }
}

TEST_F(MatchingTest, ADefeatStartsSixtySecondsShownEverySecondAndTheDocumentHoldsOnlyTheCoolDown) {
  Boot();
  matching->StartMatchingCD(true);
  for (int i = 0; i < 3; ++i) Second();
  // Four reports for three seconds: the first comes from the start itself.
  EXPECT_THAT(cdShown, ElementsAre(60, 59, 58, 57));
  matching->SaveData();
  // Compared as parsed JSON, so spacing is ignored but an extra key would fail.
  EXPECT_EQ(nlohmann::json::parse(PlayerPrefsTools::GetData(PlayerPrefsKey::MatchingDataJson, "")),
            nlohmann::json::parse(R"({"MatchingCD":57})"));
  // 57 seconds are left, so the last three run past the end and must not go below 0.
  for (int i = 0; i < 60; ++i) Second();
  EXPECT_EQ(matching->MatchingCD(), 0);
  EXPECT_FALSE(matching->IsMatching());
  EXPECT_EQ(cdShown.back(), 0);
}

TEST_F(MatchingTest, ASearchIsRefusedDuringTheCoolDownInAGameAndDuringASearch) {
  Boot();
  matching->StartMatchingCD(true);
  matching->StartMatching();
  EXPECT_THAT(calls, ElementsAre("cd view"));
  for (int i = 0; i < 60; ++i) Second();

  // Cleared so that the next check sees only the answer to its own request.
  calls.clear();
  hasRoom = true;
  matching->StartMatching();
  EXPECT_THAT(calls, ElementsAre("当前正在游戏中···"));

  calls.clear();
  hasRoom = false;
  matching->StartMatching();
  // No time passes between the two calls, so the first search is still running; the second adds a
  // tip and does not switch the indicator again.
  matching->StartMatching();
  EXPECT_THAT(calls, ElementsAre("indicator on", "当前正在匹配中···"));
}

TEST_F(MatchingTest, ASearchCountsDownThenMakesTheRoomWithThePlayerLastAndStartsTheFirstRound) {
  Boot();
  matching->StartMatching();
  // The length differs from search to search, so the expectations are built from the value the
  // manager reports.
  const int duration = matching->MatchDuration();
  ASSERT_GE(duration, 1);
  ASSERT_LE(duration, 3);
  for (int i = 0; i < duration; ++i) Second();

  std::vector<int> countdown;
  // A search of 2 seconds reports 2, 1, 0: one value at the start and one after each second.
  for (int s = duration; s >= 0; --s) countdown.push_back(s);
  EXPECT_EQ(durations, countdown);
  ASSERT_TRUE(hasRoom);
  ASSERT_GE(roomActors.size(), 2u);
  EXPECT_EQ(roomActors.back(), 1001);
  EXPECT_EQ(matching->ListActorInfo().size(), roomActors.size());
  EXPECT_TRUE(matching->IsMatching()) << "until the first round starts";
  EXPECT_THAT(calls, ElementsAre("indicator on", "room", "curtain", "result view", "result animation"));

  // Three seconds of real time after the result view opened.
  for (int i = 0; i < 3; ++i) Second();
  EXPECT_FALSE(matching->IsMatching());
  EXPECT_TRUE(matching->ListActorInfo().empty());
  EXPECT_THAT(calls, ElementsAre("indicator on", "room", "curtain", "result view", "result animation", "result closed",
                                 "curtain", "result hidden", "start"));
}

// A room that came into play while the search ran (one it did not make) is
// not replaced: the search ends without a match, and nothing starts.
TEST_F(MatchingTest, ARoomInPlayWhenTheSearchEndsMakesNoMatch) {
  Boot();
  matching->StartMatching();
  hasRoom = true;
  // Longer than the longest search of 3 seconds, so it has surely ended.
  for (int i = 0; i < 5; ++i) Second();
  EXPECT_FALSE(matching->IsMatching());
  // hasRoom was set by the test and proves nothing here; the empty list shows that CreateRoom was
  // not called.
  EXPECT_TRUE(roomActors.empty());
  EXPECT_THAT(calls, ElementsAre("indicator on", "indicator off"));
}

TEST_F(MatchingTest, NetworkLostDuringTheSearchMakesNoMatch) {
  Boot();
  matching->StartMatching();
  // The loss arrives through the global event, not through the game interface.
  EventManager::TriggerActionOnHaveNetChange(false);
  for (int i = 0; i < 5; ++i) Second();
  EXPECT_FALSE(matching->IsMatching());
  EXPECT_FALSE(hasRoom);
  // The player can start again.
  EventManager::TriggerActionOnHaveNetChange(true);
  matching->StartMatching();
  // A search still held by the lost connection would have refused this one.
  EXPECT_TRUE(matching->IsMatching());
}

}  // namespace
}  // namespace versus_test
