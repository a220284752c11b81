// Versus through the game program: a match search from the 对战 tab to the
// first round, the cool-down after a defeat across a restart, the rank page
// without network, and a season ending while the game runs. The device clock
// is set with --now, so seasons and time away are the same on every run.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace e2e {
namespace {

// About four hours before the end of a season of the content's table (universal time, so any zone runs
// alike).
constexpr const char* kNow = "--now 2027-01-10T12:02:00Z ";

int Seconds(const std::string& mmss) {
  return std::stoi(mmss.substr(0, 2)) * 60 + std::stoi(mmss.substr(3, 2));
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
