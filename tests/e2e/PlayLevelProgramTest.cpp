// --play-level end to end: chapter game 101's find level won by tapping every
// difference, and lost by letting the time run out.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// Tapping every mark of chapter game 101's level wins it; leaving through the
// end view releases the room (a save point) and returns to the main view, and
// the next start finds the reward and the completed chapter game.
// Wrong taps fill the gauge under the clock, which shows while it holds
// something; the third in a row takes 30 seconds, and a penalty that takes
// the last 20 shows 00:00 when the time-up offer opens, not the time before.
TEST_F(GameProgramTest, TheClockShowsTheTimeAPenaltyLeavesAndTheGaugeShowsAsItFills) {
  ProgramRun run = Game("--play-level 101 --script " + Script("penalty_clock"));
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  EXPECT_EQ(run.Reading("visible", "**/UIBattleView/**/picPenaltyBarBg"), "true") << "two wrong taps: 40 of 50";
  ExpectInOrder(run, {
      "text **/UIBattleView/**/lblBattleTime = 01:29",
      "text **/UIBattleView/**/lblBattleTime = 00:59",  // the third wrong tap: -30
      "text **/UIBattleView/**/lblBattleTime = 00:20",
      "text **/UIBattleView/**/lblBattleTime = 00:00",  // at the time-up offer
  });
  EXPECT_TRUE(IsPng("penalty_gauge_filling"));
  EXPECT_TRUE(IsPng("penalty_time_up"));
}

TEST_F(GameProgramTest, PlayLevelWinsWhenEveryDifferenceIsTappedAndARestartKeepsTheWin) {
  ProgramRun run = Game("--play-level 101 --script " + Script("win_level"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("visible", "**/UIBattleView"), "true") << run.out;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblBattleTime"), "01:30");
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblFoundText"), "2/3") << "a find marks its twin too";
  EXPECT_NE(run.out.find("lblFoundText = 3/3"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/lblResult"), "胜利") << run.out;
  EXPECT_EQ(run.Reading("visible", "**/UILevelEndView"), "true");
  EXPECT_NE(run.out.find("visible **/UIBattleView = false"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true");
  // The round cost one power and paid 100 gold and a magnifier.
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "1100");
  nlohmann::json released = Profile(run);
  EXPECT_EQ(released["dicPlayerPackge"], nlohmann::json::parse(R"({"0": 4, "1": 1100, "3": 4})")) << run.out;
  EXPECT_TRUE(IsPng("round_found_marks"));

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(Profile(again), released);
  EXPECT_EQ(Profile(again)["dicCompleteChapterID"], nlohmann::json::parse(R"({"1": [101]})"));
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "1100");
}

TEST_F(GameProgramTest, PlayLevelIsLostWhenTheTimeRunsOut) {
  ProgramRun run = Game("--play-level 101 --script " + Script("lose_level"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblBattleTime"), "00:00") << run.out;
  EXPECT_EQ(run.Reading("visible", "**/UIResurrectionView"), "true") << "time-up offers more time first";
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/lblResult"), "失败") << run.out;
}

// 离开调查 in the pause box asks before it gives the round up: 取消 goes back to
// the paused round, 离开 loses it and spends its power point.
TEST_F(GameProgramTest, LeavingARoundThroughThePauseBoxAsksFirst) {
  ProgramRun run = Game("--play-level 101 --script " + Script("leave_level"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("text", "**/PopupBoxYesOrNoUI/**/lblInfo"), "离开将消耗本次体力") << run.out;
  EXPECT_NE(run.out.find("visible **/UISettingView = true"), std::string::npos) << "取消 keeps the pause box";
  EXPECT_NE(run.out.find("visible **/UIBattleView = true"), std::string::npos) << "and the round";
  EXPECT_NE(run.out.find("visible **/UIBattleView = false"), std::string::npos) << run.out;
  EXPECT_EQ(run.Reading("visible", "Canvas/UIRoot/UIMainView"), "true");
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblPower"), "4");
}

}  // namespace
}  // namespace e2e
