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
// "until" plays frames until the node's visibility is the one asked (a path
// that matches nothing counts as hidden); when the time-out passes first the
// script fails, naming the path:
//
//   until **/UILevelEndView visible = true: timed out after 5 s
//
//   platform::ScriptRunner runner(game, "screenshots", std::cout);
//   if (runner.Run(parsed.actions) == platform::ScriptEnd::Failed) return 1;
#pragma once

#include "platform/harness/ScriptAction.h"

#include <filesystem>
#include <ostream>
#include <span>

namespace platform {

class GameHarness;

// How a run or a step ended: on to the next action, at a quit, or failed.
enum class ScriptEnd { Next, Quit, Failed };

class ScriptRunner {
 public:
  ScriptRunner(GameHarness& game, std::filesystem::path screenshotDir, std::ostream& out)
      : game_(game), screenshotDir_(std::move(screenshotDir)), out_(out) {}

  // Runs every action, or up to a quit or a failed action; Next when all ran.
  ScriptEnd Run(std::span<const ScriptAction> actions);
  ScriptEnd Step(const ScriptAction& action);

 private:
  void Print(const char* action, const std::string& target, const std::string& value);
  ScriptEnd Until(const ScriptAction& action);

  GameHarness& game_;
  std::filesystem::path screenshotDir_;
  std::ostream& out_;
};

}  // namespace platform
