// Versus through the game program: a match search from the 对战 tab to the
// first round, a whole match won and one lost on one data folder with the
// season points and the cool-down across a restart, the cool-down after a
// defeat in the pause box, the rank page without network, and a season ending
// while the game runs. The device clock is set with --now, so seasons, time
// away and the robots drawn are the same on every run.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace e2e {
namespace {

// About four hours before the end of a season of the content's table (universal time, so any zone runs
// alike).
constexpr const char* kNow = "--now 2027-01-10T12:02:00Z ";

int Seconds(const std::string& mmss) {
  return std::stoi(mmss.substr(0, 2)) * 60 + std::stoi(mmss.substr(3, 2));
}

// "2027/1/10 12:12:26" (the stored local time) moved on by `seconds`, as --now takes it.
std::string LocalNowAfter(const std::string& stored, int seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::sscanf(stored.c_str(), "%d/%d/%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  int total = hour * 3600 + minute * 60 + second + seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, total / 3600 % 24,
                total / 60 % 60, total % 60);
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST_F(GameProgramTest, AMatchSearchFromTheVersusTabStartsTheFirstRoundWithTheRobotsFinding) {
  ProgramRun run = Game(kNow + std::string("--script ") + Script("versus_match"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("visible", "**/UIMainView/**/UIRankView"), "true")
      << "the 对战 tab opens the rank page";
  EXPECT_EQ(run.Reading("text", "**/UIRankView/**/lblStartMatchingText"), "开始匹配");
  EXPECT_EQ(run.Reading("visible", "**/UIRankView/groupMatching"), "true");
  const std::string duration = run.Reading("text", "**/UIRankView/**/lblMatchDuration").value_or("");
  EXPECT_TRUE(duration == "00:01" || duration == "00:02" || duration == "00:03") << duration;
  EXPECT_EQ(run.Reading("text", "**/PopupBoxTipUI/**/lblText"), "当前正在匹配中···");
  ExpectInOrder(
      run, {"visible **/UIMatchingResultView = true", "visible **/UIMatchingResultView/**/PlayeItem1 = true",
            "visible **/UIBattleView = true", "visible **/UIMatchingResultView = false"});
  EXPECT_NE(run.log.find("found a difference"), std::string::npos) << "the robots find on their timetables";
  EXPECT_EQ(run.log.find(" error "), std::string::npos) << run.log;
  EXPECT_TRUE(IsPng("matching_result"));
  EXPECT_TRUE(IsPng("versus_first_frame"));
}

// The player taps every difference at once and wins both rounds. The robots
// are drawn from the clock at the end of the search, so a start time draws the
// same field on every run: this one three robots, so the first round has four
// cards and a final round follows. (Should the tables or the boot's length
// change the draw, the log's "robot -N found" lines name the field; pick a
// start time that draws three.)
TEST_F(GameProgramTest, AMatchIsWonThenOneIsLostAndThePointsAndTheCoolDownOutliveARestart) {
  ProgramRun won = Game("--now 2027-01-10T12:04:00Z --script " + Script("versus_win"));
  ASSERT_EQ(won.status, 0) << won.log;
  EXPECT_EQ(won.Reading("visible", "**/UIBattleView/**/UIPlayerItem4"), "true") << "four actors at this start time";
  ExpectInOrder(won, {"lblRound = 回合：1/2", "MatchEndPlayerItem4/**/LblNum = 1",
                      "visible **/UIRoundEndView/**/lblTime = true", "UIPlayerItem3 = false",
                      "lblRound = 回合：2/2"});
  const int first = std::stoi(won.Reading("text", "**/UIMatchEndView/**/lblRound1Score").value_or("0"));
  const int second = std::stoi(won.Reading("text", "**/UIMatchEndView/**/lblRound2Score").value_or("0"));
  // Seven finds of ten points, their time points and the winner's 40 each round.
  EXPECT_GT(first, 110);
  EXPECT_GT(second, 110);
  EXPECT_EQ(won.Reading("text", "**/UIMatchEndView/**/lblAllScore"), std::to_string(first + second));
  EXPECT_EQ(won.Reading("visible", "**/UIMatchEndView/**/btnContinue"), "true");
  // 继续匹配: the 对战 tab, the points on the player's line and the next search under way.
  EXPECT_EQ(won.Reading("visible", "**/UIRankView/groupMatching"), "true");
  ExpectInOrder(won, {"lblSelfScore = 0", "lblSelfScore = " + std::to_string(first + second)});
  nlohmann::json profile = Profile(won);
  EXPECT_EQ(profile["WinCount"], 1);
  EXPECT_EQ(profile["CumulativeScore"], first + second);
  EXPECT_EQ(profile["BestScore"], first + second);
  EXPECT_EQ(won.log.find(" error "), std::string::npos) << won.log;
  for (const char* shot : {"versus_four_cards", "versus_round_board", "versus_win", "versus_next_search"})
    EXPECT_TRUE(IsPng(shot)) << shot;

  // The next match the player leaves to the robots: lost, nothing credited, a minute's cool-down.
  ProgramRun lost = Game("--now 2027-01-10T12:10:00Z --script " + Script("versus_lose"));
  ASSERT_EQ(lost.status, 0) << lost.log;
  EXPECT_EQ(lost.Reading("visible", "**/UIMatchEndViewLose/**/btnContinue"), "false");
  const int shown = Seconds(lost.Reading("text", "**/UIRankView/**/lblStartMatchingText").value_or("99:99"));
  EXPECT_GE(shown, 55);
  EXPECT_LE(shown, 60);
  EXPECT_EQ(Profile(lost)["CumulativeScore"], first + second);
  EXPECT_EQ(Profile(lost)["WinCount"], 1);
  const int left = nlohmann::json::parse(lost.Reading("pref", "MatchingDataJson").value_or("{}")).value("MatchingCD", -1);
  EXPECT_GT(left, 50);
  EXPECT_TRUE(IsPng("versus_lost_board"));
  EXPECT_TRUE(IsPng("versus_lose"));

  // Back 20 seconds after the save point: the points and the rest of the cool-down are there.
  const std::string away = lost.Reading("pref", "OfflineTime").value_or("");
  ASSERT_FALSE(away.empty()) << lost.out;
  ProgramRun again = Game("--now " + LocalNowAfter(away, 20) + " --script " + Script("versus_points_restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(again.Reading("text", "**/UIRankView/**/lblSelfScore"), std::to_string(first + second));
  const int rest = Seconds(again.Reading("text", "**/UIRankView/**/lblStartMatchingText").value_or("99:99"));
  EXPECT_LE(rest, left - 20);
  EXPECT_GE(rest, left - 27);
  EXPECT_TRUE(IsPng("versus_points_after_restart"));
}

TEST_F(GameProgramTest, ADefeatsCoolDownCountsTheTimeAwayAcrossARestart) {
  ProgramRun lost = Game("--now 2027-01-10T12:00:00Z --script " + Script("versus_defeat"));
  ASSERT_EQ(lost.status, 0) << lost.log;
  // Leaving through the pause box loses the match: 60 s from the release.
  const int shown = Seconds(lost.Reading("text", "**/UIRankView/**/lblStartMatchingText").value_or("99:99"));
  EXPECT_GE(shown, 55);
  EXPECT_LE(shown, 60);
  EXPECT_EQ(lost.Reading("visible", "**/UIMatchingCDView"), "true") << "a search during the cool-down";
  // A second later the notice counts on from the start button's text.
  const int prompt = Seconds(lost.Reading("text", "**/UIMatchingCDView/**/lblPrompt").value_or("99:99"));
  EXPECT_LE(prompt, shown);
  EXPECT_GE(prompt, shown - 2);
  EXPECT_EQ(lost.Reading("pref", "LastBattleResult"), "-1") << "no room at the save point";
  nlohmann::json stored = nlohmann::json::parse(lost.Reading("pref", "MatchingDataJson").value_or("null"));
  ASSERT_TRUE(stored.is_object()) << lost.out;
  ASSERT_EQ(stored.size(), 1u);
  const int left = stored["MatchingCD"].get<int>();

  // Back 20 seconds after the save point (the script's waits are the clock's: 20 s to the pause).
  ASSERT_TRUE(lost.Reading("pref", "OfflineTime")) << lost.out;
  ProgramRun again = Game("--now 2027-01-10T12:00:40Z --script " + Script("versus_restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  // About 20 s: the search in the first run takes a random second or three.
  const size_t at = again.log.find(" s away");
  ASSERT_NE(at, std::string::npos) << again.log;
  const int away = std::stoi(again.log.substr(again.log.rfind(' ', at - 1) + 1));
  EXPECT_GE(away, 18);
  EXPECT_LE(away, 22);
  nlohmann::json restored = nlohmann::json::parse(again.Reading("pref", "MatchingDataJson").value_or("null"));
  EXPECT_EQ(restored["MatchingCD"], left - away) << "the cool-down counts exactly the time away";
  // And it keeps counting down while the game runs.
  const int later = Seconds(again.Reading("text", "**/UIRankView/**/lblStartMatchingText").value_or("99:99"));
  EXPECT_LT(later, left - away);
  EXPECT_GT(later, left - away - 10);
  EXPECT_TRUE(IsPng("cooldown_view"));
}

TEST_F(GameProgramTest, WithoutNetworkTheRankPageSaysSoAndAClaimShowsTheBoxAndPaysNothing) {
  ProgramRun run = Game(kNow + std::string("--script ") + Script("rank_no_network"));
  ASSERT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run, {"visible **/UIRankView/groupNet = true", "text **/PopupBoxYesUI/**/lblTitle = 没有网络",
                      "text **/UIMainView/**/lblGold = 1000", "visible **/UIRankView/groupNet = false"});
  EXPECT_TRUE(IsPng("claim_without_network"));
}

TEST_F(GameProgramTest, ASeasonEndingWhileTheGameRunsStartsTheNext) {
  ProgramRun run = Game("--now 2027-01-10T15:59:50Z --script " + Script("season_boundary"));
  ASSERT_EQ(run.status, 0) << run.log;
  const std::string before = run.Reading("text", "**/UIRankView/**/lblRefreshRewardTime").value_or("");
  EXPECT_LE(Seconds(before), 10) << before;
  ExpectInOrder(run, {"lblRefreshRewardTime = " + before, "lblRefreshRewardTime = 13天"});
  // The first season seen is new, and so is the next one.
  EXPECT_EQ(Count(run.log, "a new season"), 2) << run.log;
  nlohmann::json rank = nlohmann::json::parse(run.Reading("pref", "RankController").value_or("null"));
  ASSERT_TRUE(rank.is_object()) << run.out;
  EXPECT_EQ(rank["LastCompetitionSeasonId"], 28);
}

}  // namespace
}  // namespace e2e
