// A chapter's search game from the chapter card to its end view, won with a
// level-up and then lost on the same data folder, through the game program.
#include "GameProgramTest.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

class SearchProgramTest : public GameProgramTest {
 protected:
  // A player who has played a little: twenty magnifiers and 40 of the 60
  // experience the first search level needs, so one win levels up.
  void PrepareSeasonedPlayer() {
    ProgramRun boot = Game("--script " + Script("boot"));
    ASSERT_EQ(boot.status, 0) << boot.log;
    platform::SqlitePreferenceStore store(dir / "data" / platform::SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store.IsOpen());
    nlohmann::json profile = nlohmann::json::parse(store.GetString("PlayerInfoDataJson", ""), nullptr, false);
    nlohmann::json story = nlohmann::json::parse(store.GetString("StoryController", ""), nullptr, false);
    ASSERT_TRUE(profile.is_object() && story.is_object()) << "the first run saved the player";
    profile["dicPlayerPackge"]["3"] = 20;
    story["dicChapterDifficultExp"]["1"] = 40;
    store.SetString("PlayerInfoDataJson", profile.dump());
    store.SetString("StoryController", story.dump());
    ASSERT_TRUE(store.Flush());
  }

  static nlohmann::json Story(const ProgramRun& run, bool last) {
    const std::string head = "pref StoryController = ";
    const size_t at = last ? run.out.rfind(head) : run.out.find(head);
    if (at == std::string::npos) return nullptr;
    const size_t from = at + head.size();
    return nlohmann::json::parse(run.out.substr(from, run.out.find('\n', from) - from), nullptr, false);
  }
};

TEST_F(SearchProgramTest, AWinLevelsTheChapterUpAndALossAfterARestartShowsTheNewLevel) {
  PrepareSeasonedPlayer();
  if (HasFatalFailure()) return;

  // Won with the magnifiers, each finding the first target asked for.
  ProgramRun won = Game("--script " + Script("search_won"));
  ASSERT_EQ(won.status, 0) << won.log;
  ExpectInOrder(won,
                {"visible **/UIMainStoryView/**/btnSearch = true", "visible **/UIOpearLoadingView = true",
                 "text **/UIOpearLoadingView/**/lblChapterName = 夜光玉蝉",
                 "visible **/UIBattleView/**/groupSearch = true", "text **/UIBattleView/**/lblFoundText = 0/",
                 "text **/UIBattleView/**/lblPropNum = 20", "text **/UIBattleView/**/lblFoundText = 1/",
                 "visible **/UISearchLevelEndView = true", "text **/UISearchLevelEndView/**/lblDes = 成功！",
                 // the bar ran full, emptied and named the new level
                 "text **/UISearchLevelEndView/**/lblDifficult = 熟练",
                 "text **/UISearchLevelEndView/**/lblSlider = 0%",
                 "text **/UISearchLevelEndView/**/RewardItem1/**/lblNum = 60",
                 "visible Canvas/UIRoot/UIMainView = true", "text **/UIMainView/**/lblGold = 1060"});
  // One magnifier a target: the taps after the win took nothing.
  const std::optional<std::string> asked = won.Reading("text", "**/UIBattleView/**/lblFoundText");
  ASSERT_TRUE(asked && asked->starts_with("0/")) << won.out;
  EXPECT_EQ(Profile(won)["dicPlayerPackge"]["3"], 20 - std::stoi(asked->substr(2)));
  // Each magnifier used is reported as the find level's are (a search game is chapter game -1).
  std::vector<std::string> tips;
  std::ifstream events(dir / "data" / "analytics" / "event_stats.jsonl");
  for (std::string line; std::getline(events, line);) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_discarded() && entry.value("event", "") == "Item_Prompt_Num") tips.push_back(entry["value"]);
  }
  EXPECT_EQ(tips, std::vector<std::string>(std::stoi(asked->substr(2)), "-1"));
  nlohmann::json story = Story(won, true);
  EXPECT_EQ(story["dicChapterDifficultLevel"], nlohmann::json::parse(R"({"1": 2})")) << story;
  EXPECT_EQ(story["dicChapterDifficultExp"], nlohmann::json::parse(R"({"1": 0})")) << story;
  for (const char* shot : {"search_bar", "search_zoomed", "search_won"}) EXPECT_TRUE(IsPng(shot)) << shot;

  // After a restart the chapter plays its second level (180 s) and loses.
  ProgramRun lost = Game("--script " + Script("search_lost"));
  ASSERT_EQ(lost.status, 0) << lost.log;
  EXPECT_EQ(Story(lost, false)["dicChapterDifficultLevel"], nlohmann::json::parse(R"({"1": 2})"));
  // Level 2 gives 180 s, level 1 150 s; a few of them pass behind the loading view.
  const std::optional<std::string> clock = lost.Reading("text", "**/UIBattleView/**/lblSearchTIme");
  ASSERT_TRUE(clock && clock->size() == 5) << lost.out;
  EXPECT_GT(std::stoi(clock->substr(0, 2)) * 60 + std::stoi(clock->substr(3)), 170) << *clock;
  // The offer counts the finds out of this game's targets, as the battle screen does.
  const std::optional<std::string> targets = lost.Reading("text", "**/UIBattleView/**/lblFoundText");
  ASSERT_TRUE(targets && targets->starts_with("0/")) << lost.out;
  ExpectInOrder(
      lost,
      {"text **/UIBattleView/**/lblSearchTIme = 00:00", "visible **/UIResurrectionView = true",
       "text **/UIResurrectionView/**/lblFindCount = " + *targets, "visible **/UISearchLevelEndView = true",
       "text **/UISearchLevelEndView/**/lblDes = 失败！",
       "text **/UISearchLevelEndView/**/lblDifficult = 熟练",
       "text **/UISearchLevelEndView/**/lblSlider = 0%",
       "visible **/UISearchLevelEndView/**/groupReward = false", "visible Canvas/UIRoot/UIMainView = true"});
  story = Story(lost, true);
  EXPECT_EQ(story["dicChapterDifficultLevel"], nlohmann::json::parse(R"({"1": 2})")) << story;
  EXPECT_EQ(story["dicChapterDifficultExp"], nlohmann::json::parse(R"({"1": 0})")) << story;
  EXPECT_TRUE(IsPng("search_lost"));
}

// Out of magnifiers, the item button offers one in a box; the search clock
// stands while the box is open and runs on once it is answered.
TEST_F(SearchProgramTest, TheClockStandsWhileTheMagnifierOfferIsOpen) {
  ProgramRun run = Game("--script " + Script("search_offer_clock"));
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblPropNum"), "0");
  EXPECT_EQ(run.Reading("text", "**/PopupBoxYesOrNoUI/**/lblTitle"), "购买放大镜");
  std::vector<std::string> clock;
  for (size_t at = run.out.find("lblSearchTIme = "); at != std::string::npos;
       at = run.out.find("lblSearchTIme = ", at + 1))
    clock.push_back(run.out.substr(at + 16, 5));
  ASSERT_EQ(clock.size(), 4u) << run.out;
  EXPECT_EQ(clock[0], clock[1]) << "6 seconds with the offer open";
  EXPECT_EQ(run.Reading("visible", "**/PopupBoxYesOrNoUI"), "false") << "declined";
  EXPECT_LT(clock[3], clock[2]) << "the clock runs on after the answer";
}

}  // namespace
}  // namespace e2e
