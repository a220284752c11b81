// The seams between the story and the battle, through the game program: a
// chapter game left by the level end's back button is recorded in the story,
// a chapter finished that way pays once and opens the next one, and a round
// paused in the background loses the time away once.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace e2e {
namespace {

const std::string kProgress = "**/UIMainStoryView/**/lblProgress";

// One chapter game from its card: the opening skipped, every difference of
// its picture found, and the level end left by 返回 (btnBack).
std::string PlayAndGoBack(int level) {
  const std::string picture = "**/LevelItem_" + std::to_string(level);
  return R"(
  {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 30}, {"wait": 1},
  {"text": ")" + kProgress + R"("},
  {"tap": "**/UIMainStoryView/**/btnStart"},
  {"until": "**/UIOperaView/**/btnSkip", "visible": true, "timeout": 20},
  {"tap": "**/UIOperaView/**/btnSkip"},
  {"until": "**/UIBattleView", "visible": true, "timeout": 20}, {"wait": 1},
  {"tap": "**/UISpecialCluesPromptView/**/btnClose"}, {"wait": 1},
  {"visible": ")" + picture + R"("},
  {"tap": ")" + picture + R"(/**/btnClick", "all": true},
  {"until": "**/UILevelEndView/**/btnBack", "visible": true, "timeout": 10}, {"wait": 1},
  {"tap": "**/UILevelEndView/**/btnBack"},
  {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 20}, {"wait": 1},)";
}

const std::string kReadAndQuit = R"(
  {"text": ")" + kProgress + R"("}, {"text": "**/UIMainView/**/lblGold"}, {"text": "**/UIMainView/**/lblPower"},
  {"pref": "StoryController"}, {"pref": "PlayerInfoDataJson"}, {"quit": true}])";

TEST_F(GameProgramTest, AWinLeftByTheBackButtonIsTheStorysProgressAfterARestart) {
  ProgramRun won = Game("--script " + WriteScript("[" + kPastTheWelcome + PlayAndGoBack(1101) + R"(
    {"screenshot": "back_home"},)" + kReadAndQuit).string());
  ASSERT_EQ(won.status, 0) << won.out << won.log;
  ExpectInOrder(won, {"text " + kProgress + " = 0/5", "visible **/LevelItem_1101 = true",
                      "text " + kProgress + " = 1/5"});
  nlohmann::json story = nlohmann::json::parse(won.Reading("pref", "StoryController").value_or("null"));
  EXPECT_EQ(story["dicStory"]["1"], nlohmann::json::parse("[101]")) << story;

  // The restart finds the progress, and 开始调查 opens the second game.
  ProgramRun again = Game("--script " + WriteScript("[" + kPastTheSignIn + R"(
    {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 30}, {"wait": 1},
    {"text": ")" + kProgress + R"("}, {"screenshot": "restarted"},
    {"tap": "**/UIMainStoryView/**/btnStart"},
    {"until": "**/UIOperaView/**/btnSkip", "visible": true, "timeout": 20},
    {"tap": "**/UIOperaView/**/btnSkip"},
    {"until": "**/UIBattleView", "visible": true, "timeout": 20}, {"wait": 1},
    {"visible": "**/LevelItem_1102"}, {"visible": "**/LevelItem_1101"}, {"quit": true}])").string());
  ASSERT_EQ(again.status, 0) << again.out << again.log;
  EXPECT_EQ(again.Reading("text", kProgress), "1/5");
  EXPECT_EQ(again.Reading("visible", "**/LevelItem_1102"), "true") << again.out;
  EXPECT_EQ(again.Reading("visible", "**/LevelItem_1101"), "<missing>") << again.out;
  EXPECT_TRUE(IsPng("back_home"));
  EXPECT_TRUE(IsPng("restarted"));
}

TEST_F(GameProgramTest, AChapterFinishedByTheBackButtonPaysOnceAndOpensTheNextChapter) {
  std::string script = "[" + kPastTheWelcome;
  for (int level : {1101, 1102, 1103, 1104, 1105}) script += PlayAndGoBack(level);
  ProgramRun run = Game("--script " + WriteScript(script + R"(
    {"screenshot": "chapter_done"},)" + kReadAndQuit).string());
  ASSERT_EQ(run.status, 0) << run.out << run.log;
  ExpectInOrder(run, {"text " + kProgress + " = 4/5", "visible **/LevelItem_1105 = true",
                      "text " + kProgress + " = 5/5"});
  nlohmann::json story = nlohmann::json::parse(run.Reading("pref", "StoryController").value_or("null"));
  EXPECT_EQ(story["dicStory"], nlohmann::json::parse(R"({"1": [101, 102, 103, 104, 105], "2": []})")) << story;
  EXPECT_EQ(story["listComplateStory"], nlohmann::json::parse("[1]")) << story;
  // Gold 1000 + the wins' 100 + 100 + 150 + 150 + 200 + the chapter's 500, once; the five power spent.
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblGold"), "2200");
  EXPECT_EQ(run.Reading("text", "**/UIMainView/**/lblPower"), "0");
  nlohmann::json profile = Profile(run);
  EXPECT_EQ(profile["dicPlayerPackge"]["1"], 2200) << profile;

  ProgramRun again = Game("--script " + WriteScript("[" + kPastTheSignIn + R"(
    {"until": "Canvas/UIRoot/UIMainView", "visible": true, "timeout": 30}, {"wait": 1},
    {"text": ")" + kProgress + R"("}, {"visible": "**/UIMainStoryView/**/picComplete"},
    {"text": "**/UIMainView/**/lblGold"}, {"screenshot": "chapter_two_open"}, {"quit": true}])").string());
  ASSERT_EQ(again.status, 0) << again.log;
  EXPECT_EQ(again.Reading("text", kProgress), "5/5");
  EXPECT_EQ(again.Reading("visible", "**/UIMainStoryView/**/picComplete"), "true");
  EXPECT_EQ(again.Reading("text", "**/UIMainView/**/lblGold"), "2200") << "paid once, not again at the boot";
}

// 90 s for chapter game 101; two seconds played, thirty away, one more played.
TEST_F(GameProgramTest, ARoundPausedForThirtySecondsLosesThirtySecondsOfItsClock) {
  ProgramRun run = Game("--play-level 101 --script " + WriteScript(R"([
    {"until": "**/UIBattleView", "visible": true, "timeout": 10}, {"wait": 2},
    {"text": "**/UIBattleView/**/lblBattleTime"},
    {"pause": true}, {"wait": 30}, {"pause": false}, {"wait": 1},
    {"text": "**/UIBattleView/**/lblBattleTime"}, {"screenshot": "after_pause"}, {"quit": true}])").string());
  ASSERT_EQ(run.status, 0) << run.log;
  const std::string line = "text **/UIBattleView/**/lblBattleTime = ";
  const size_t first = run.out.find(line);
  const size_t second = run.out.find(line, first + 1);
  ASSERT_NE(second, std::string::npos) << run.out;
  auto seconds = [&](size_t at) {
    const std::string text = run.out.substr(at + line.size(), 5);  // "mm:ss"
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
  };
  const int lost = seconds(first) - seconds(second);
  // One second played after the return, and the thirty away taken once (the
  // whole seconds of the clocks may round either way by one).
  EXPECT_GE(lost, 30) << run.out;
  EXPECT_LE(lost, 32) << run.out << "\nthe time away was taken twice";
  EXPECT_TRUE(IsPng("after_pause"));
}

}  // namespace
}  // namespace e2e
