// The whole of chapter 1 played from a fresh profile, end to end, and the
// progress found again after a restart.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// The whole of chapter 1 from a fresh profile: each of its five games runs
// opening dialogue, black cut scene, find level won, level end and closing
// dialogue, and the fifth ends on the story end view with the chapter reward.
// A restart on the same data directory shows the finished chapter and
// chapter 2 unlocked. The five power of a fresh profile pay exactly for the
// five games; wins pay gold and items, no power.
TEST_F(GameProgramTest, ChapterOnePlaysThroughItsFiveGamesToTheStoryEndAndUnlocksChapterTwo) {
  ProgramRun run = Game("--script " + Script("story_chapter"));
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Reading("pref", "StoryController"), "<missing>") << "a fresh profile";

  const std::string talk = "text **/UIOperaView/**/lblTalk = ";
  std::vector<std::string> road = {
      "visible Canvas/UIRoot/UIMainView = true",      "text **/UIMainStoryView/**/lblTitle = 夜光玉蝉",
      "text **/UIMainStoryView/**/lblProgress = 0/5", "text **/UIMainView/**/lblPower = 5",
      "visible **/UIOpearLoadingView = true",
  };
  const std::vector<std::string> game = {
      "visible **/UIOperaView = true",     "lblChapterName = 夜光玉蝉",
      "visible **/UICutScenesView = true", "visible **/UIOperaView = false",
      "visible **/UIBattleView = true",    "text **/UIBattleView/**/lblResult = 胜利",
      "visible **/UILevelEndView = true",  "visible **/UIBattleView = false",
      "visible **/UIOperaView = true",  // the closing dialogue
  };
  for (int played = 0; played < 5; ++played) road.insert(road.end(), game.begin(), game.end());
  road.insert(road.end(), {
                              "visible **/UIStoryEndView = true",
                              "text **/UIStoryEndView/**/lblChapterName = 夜光玉蝉",
                              "RewardItem1/lblNum = 500",
                              "RewardItem2/lblNum = 2",
                              "visible Canvas/UIRoot/UIMainView = true",
                              "text **/UIMainView/**/lblGold = 2200",
                              "text **/UIMainView/**/lblPower = 0",
                          });
  ExpectInOrder(run, road);
  EXPECT_EQ(run.out.find("visible **/UIStoryEndView = true"),
            run.out.rfind("visible **/UIStoryEndView = true"))
      << "the story end view opens once, after the fifth game";

  // The first line is typed, not shown at once, and a tap completes it.
  const size_t first = run.out.find(talk);
  ASSERT_NE(first, std::string::npos) << run.out;
  const std::string typed =
      run.out.substr(first + talk.size(), run.out.find('\n', first) - first - talk.size());
  const std::string line = "港城，民国二十三年的深秋。天还没亮，博物馆门口就围满了看热闹的人。";
  EXPECT_FALSE(typed.empty());
  EXPECT_LT(typed.size(), line.size());
  EXPECT_EQ(line.rfind(typed, 0), 0u) << typed;
  ExpectInOrder(run, {talk + typed, talk + line, "text **/UIOperaView/**/lblName = 周探长",
                      talk + "aaaaaaaaaa，你可算来了。"});  // {PName} is the player's name
  // Two of the three differences found show on the counter before the win.
  EXPECT_EQ(run.Reading("text", "**/UIBattleView/**/lblFoundText"), "2/3");
  for (const char* shot : {"main", "dialogue", "battle", "story_end"}) EXPECT_TRUE(IsPng(shot)) << shot;

  ProgramRun again = Game("--script " + Script("story_chapter_restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  std::optional<std::string> story = again.Reading("pref", "StoryController");
  ASSERT_TRUE(story) << again.out;
  nlohmann::json progress = nlohmann::json::parse(*story, nullptr, false);
  EXPECT_EQ(progress["dicStory"], nlohmann::json::parse(R"({"1": [101, 102, 103, 104, 105], "2": []})"))
      << *story;
  EXPECT_EQ(progress["listComplateStory"], nlohmann::json::parse("[1]")) << *story;
  nlohmann::json profile = Profile(again);
  // Power 5 - 5 games; gold 1000 + the wins' 100 + 100 + 150 + 150 + 200 + the chapter's 500;
  // item 2: the wins of games 102 and 104 one each, the chapter two.
  EXPECT_EQ(profile["dicPlayerPackge"]["0"], 0) << profile;
  EXPECT_EQ(profile["dicPlayerPackge"]["1"], 2200) << profile;
  EXPECT_EQ(profile["dicPlayerPackge"]["2"], 4) << profile;
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "2200");
  EXPECT_EQ(again.Reading("text", "**/UIMainStoryView/**/lblTitle"), "夜光玉蝉");
  EXPECT_EQ(again.Reading("text", "**/UIMainStoryView/**/lblProgress"), "5/5");
  EXPECT_EQ(again.Reading("visible", "**/UIMainStoryView/**/picComplete"), "true");
}

}  // namespace
}  // namespace e2e
