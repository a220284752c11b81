// A chapter game's find level played headless from boot, on the real tables,
// pictures and templates: one script wins it, one runs out of time.
#include "../WholeGameState.h"
#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "app/GameStart.h"
#include "meta/home/UIMainView.h"
#include "meta/guide/GuideController.h"
#include "meta/shop/ShopInstall.h"
#include "meta/rank/UIRankView.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "battle/room/RoomManager.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/harness/GameHarness.h"
#include "platform/harness/ScriptParser.h"
#include "platform/harness/ScriptRunner.h"
#include "tables/DataModuleManger.h"
#include "versus/MatchEndController.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"
#include "versus/VersusStages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Chapter game 101 plays level 1101: three differences in 90 seconds.
constexpr int kChapterGame = 101;
constexpr const char* kPicture = "**/LevelItem_1101";

// Each test gets its own booted game and its own screenshot folder. A test hands Play one script,
// then judges the run by the text the script printed and by the room's result, which it can still
// read because the game lives until TearDown.
class PlayLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // The process id and the test's name keep runs side by side from sharing a folder; the removal
    // below clears what an earlier process with the same id may have left.
    shots = fs::temp_directory_path() /
            ("battle_e2e_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(shots);
    platform::HarnessOptions options;
    options.assetRoot = fs::path(BATTLE_E2E_BINARY_DIR) / "assets";
    // Booting with a chapter game instead of an empty GameStart brings the scripts straight to the
    // battle, with no main view or story to tap through.
    options.firstScene = [](platform::Engine& engine) { BootGame(engine, GameStart{kChapterGame}); };
    game = std::make_unique<platform::GameHarness>(options);
  }

  void TearDown() override {
    // The game goes before the reset, so that whatever its destruction still touches is cleared as
    // well and nothing of it reaches the next test.
    game.reset();
    Reset();
    std::error_code ignored;
    // A failed test keeps its screenshots for a look. The error code overload keeps a folder that
    // cannot be removed from throwing out of TearDown.
    if (!HasFailure()) fs::remove_all(shots, ignored);
  }

  // The whole game is wired anew for every test.
  static void Reset() { ResetWholeGameState(); }

  std::string Play(const std::string& script) {
    platform::ScriptParse parsed = platform::ScriptParser::Parse(script);
    // An ASSERT cannot stand in a function that returns a value, so a script that does not parse
    // marks the test failed and the run still goes on.
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    std::ostringstream out;
    platform::ScriptRunner runner(*game, shots, out);
    runner.Run(parsed.actions);
    return out.str();
  }

  fs::path shots;
  std::unique_ptr<platform::GameHarness> game;
};

TEST_F(PlayLevel, AScriptFindsEveryDifferenceAndWins) {
  const std::string out = Play(R"([
    {"wait": 1},
    {"visible": "**/UIBattleView"},
    {"text": "**/UIBattleView/**/lblBattleTime"},
    {"tap": "**/LevelItem_1101/BottomMask/Bottom/UIFindMarkItem1/btnClick"},
    {"tap": "**/LevelItem_1101/TopMask/Top/UIFindMarkItem2/btnClick"},
    {"wait": 0.5},
    {"screenshot": "found_two"},
    {"text": "**/UIBattleView/**/lblFoundText"},
    {"tap": "**/LevelItem_1101/TopMask/Top/UIFindMarkItem3/btnClick"},
    {"wait": 1.5},
    {"text": "**/UIBattleView/lblResult"},
    {"screenshot": "won"}
  ])");
  EXPECT_NE(out.find("visible **/UIBattleView = true"), std::string::npos) << out;
  // After the first second about 89 s are left, shown as 01:29 or so; the bare minute leaves room
  // for rounding.
  EXPECT_NE(out.find("lblBattleTime = 01:"), std::string::npos) << out;  // of 90 s
  EXPECT_NE(out.find("lblFoundText = 2/3"), std::string::npos) << out;
  EXPECT_NE(out.find("lblResult = 胜利"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(shots / "found_two.png"));
  RoomManager* room = RoomManager::Current();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetGameResult(), GameResult::Win);
}

TEST_F(PlayLevel, AScriptThatFindsOneAndTapsWrongRunsOutOfTimeAndLoses) {
  // The waits before the first clock reading add up to 1 + 0.5 + 0.5 s and two frames. That
  // reading must be 50 to 59 s, so the 70 s wait outlasts the clock. The offer then takes two taps
  // to decline, btnQuit and btnYes, before the level end shows.
  const std::string out = Play(R"([
    {"wait": 1},
    {"tap": "**/LevelItem_1101/TopMask/Top/UIFindMarkItem1/btnClick"},
    {"tap": "**/LevelItem_1101/BottomMask/Bottom"},
    {"wait": 0.5},
    {"tap": "**/LevelItem_1101/BottomMask/Bottom"},
    {"wait": 0.5},
    {"tap": "**/LevelItem_1101/BottomMask/Bottom"},
    {"frames": 2},
    {"text": "**/UIBattleView/**/lblBattleTime"},
    {"wait": 70},
    {"text": "**/UIBattleView/**/lblBattleTime"},
    {"until": "**/UIResurrectionView", "visible": true, "timeout": 5},
    {"tap": "**/UIResurrectionView/**/btnQuit"},
    {"until": "**/UIResurrectionView/**/btnYes", "visible": true, "timeout": 5},
    {"tap": "**/UIResurrectionView/**/btnYes"},
    {"until": "**/UILevelEndView", "visible": true, "timeout": 5},
    {"text": "**/UIBattleView/lblResult"},
    {"screenshot": "lost"}
  ])");
  // 90 s, about 2 s played, and the penalty of the third wrong tap; at time-up
  // the resurrection offer, declined.
  EXPECT_NE(out.find("lblBattleTime = 00:5"), std::string::npos) << out;
  // Both readings are in the same text, but 00:00 cannot match the first one, which starts with
  // 00:5.
  EXPECT_NE(out.find("lblBattleTime = 00:00"), std::string::npos) << out;
  EXPECT_NE(out.find("lblResult = 失败"), std::string::npos) << out;
  RoomManager* room = RoomManager::Current();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetGameResult(), GameResult::Lose);
}

}  // namespace
