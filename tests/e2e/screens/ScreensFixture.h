// ScreensFixture: the whole game booted headless in this process on the
// build's asset tree and the shipped tables, with a fresh profile in memory, wired anew
// for every test.
//
//   TEST_F(Screens, Something) {
//     Boot({});                                   // the main view, as at a first start
//     game->AdvanceSeconds(2);
//     UIGuideView* guide = UIManager::getInstance().GetView<UIGuideView>();
//   }
#pragma once

#include "../WholeGameState.h"
#include "app/GameStart.h"
#include "platform/harness/GameHarness.h"
#include "platform/harness/ScriptParser.h"
#include "platform/harness/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>

class Screens : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  void TearDown() override {
    game.reset();
    Reset();
  }

  void Boot(GameStart start) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    shots = std::filesystem::temp_directory_path() / ("screens_e2e_" + name);
    std::filesystem::remove_all(shots);
    platform::HarnessOptions options;
    options.assetRoot = std::filesystem::path(SCREENS_E2E_BINARY_DIR) / "assets";
    options.firstScene = [start](platform::Engine& engine) { BootGame(engine, start); };
    game = std::make_unique<platform::GameHarness>(options);
  }

  // Runs actions of a play script; what they printed.
  std::string RunActions(std::span<const platform::ScriptAction> actions) {
    std::ostringstream out;
    platform::ScriptRunner runner(*game, shots, out);
    EXPECT_NE(runner.Run(actions), platform::ScriptEnd::Failed) << out.str();
    return out.str();
  }

  static void Reset() { ResetWholeGameState(); }

  std::filesystem::path shots;  // the scripts' screenshots
  std::unique_ptr<platform::GameHarness> game;
};
