// A chapter game played from its card on the main view, end to end.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// The road of one chapter game from its card: the opening dialogue, the
// battle, the level end, the closing dialogue and on to the next game; the
// story's progress is saved with the quit.
TEST_F(GameProgramTest, AChapterCardPlaysItsGameBetweenTheTwoDialoguesAndTheProgressIsSaved) {
  ProgramRun run = Game("--script " + Script("story_game"));
  ASSERT_EQ(run.status, 0) << run.log;
  const std::vector<std::string> road = {
      "visible **/UIOperaView = true",    "lblChapterName = 夜光玉蝉",       "visible **/UIBattleView = true",
      "visible **/UILevelEndView = true", "visible **/UIBattleView = false", "visible **/UIOperaView = true",
      "visible **/UIOperaView = true",  // the next chapter game's opening dialogue
  };
  ExpectInOrder(run, road);

  ProgramRun again = Game("--script " + Script("restart"));
  ASSERT_EQ(again.status, 0) << again.log;
  std::optional<std::string> story = again.Reading("pref", "StoryController");
  ASSERT_TRUE(story) << again.out;
  nlohmann::json progress = nlohmann::json::parse(*story, nullptr, false);
  EXPECT_EQ(progress["dicStory"], nlohmann::json::parse(R"({"1": [101]})")) << *story;
  // Two chapter games were entered, each for one power.
  EXPECT_EQ(Profile(again)["dicPlayerPackge"]["0"], 3);
}

}  // namespace
}  // namespace e2e
