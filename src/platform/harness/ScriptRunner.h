// ScriptRunner: plays parsed script actions on a GameHarness. Reading actions
// print one line each on the output, `ACTION PATH = VALUE`, with `<missing>`
// when nothing matches:
//
//   text **/lblGold = 1200
//   visible **/UIShopView = false
//   pref SoundKey = 1
//
// Taps, drags and pinches on a path that matches nothing are logged and the
// script goes on. "quit" runs the quit save point and ends the script.
//
//   platform::ScriptRunner runner(game, "screenshots", std::cout);
//   runner.Run(parsed.actions);
#pragma once

#include "platform/harness/ScriptAction.h"

#include <filesystem>
#include <ostream>
#include <span>

namespace platform {

class GameHarness;

class ScriptRunner {
 public:
  ScriptRunner(GameHarness& game, std::filesystem::path screenshotDir, std::ostream& out)
      : game_(game), screenshotDir_(std::move(screenshotDir)), out_(out) {}

  // Runs every action, or up to a quit; answers false after a quit.
  bool Run(std::span<const ScriptAction> actions);
  // One action; false when it was a quit.
  bool Step(const ScriptAction& action);

 private:
  void Print(const char* action, const std::string& target, const std::string& value);

  GameHarness& game_;
  std::filesystem::path screenshotDir_;
  std::ostream& out_;
};

}  // namespace platform
