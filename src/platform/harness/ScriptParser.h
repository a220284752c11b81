// ScriptParser: reads a play script, a JSON array of one-key actions run in
// order at 60 frames a game second:
//
//   [{"wait": 1.5}, {"frames": 3}, {"tap": "**/btnStart"}, {"tap": "**/Cell", "all": true},
//    {"tapAt": [540, 960]}, {"type": "**/inputName", "text": "林小满"},
//    {"drag": "**/Map", "dx": 120, "dy": 0}, {"pinch": "**/Map", "delta": 80},
//    {"wheel": "**/Map", "notches": -1},
//    {"text": "**/lblGold"}, {"visible": "**/UIShopView"}, {"pref": "SoundKey"},
//    {"until": "**/UIShopView", "visible": true, "timeout": 5},
//    {"screenshot": "shop"}, {"pause": true}, {"pause": false}, {"net": false}, {"net": true},
//    {"quit": true}]
//
// "net" switches the device's network: reachability and every HTTP answer.
// "sleep" lets seconds of wall-clock time pass with no frame, for what runs on
// the wall clock beside the game (a request's time-out); "wait" is game time,
// which headless runs much faster than the wall clock.
//
// "tapAt" taps a point of the 1080 x 1920 canvas (x right, y up from the
// lower-left corner, as the engine's canvas runs), whatever lies there: a
// cover, a hole in it, a button. "type" taps the input field at the path,
// clears it, types the text as one input (each character through the field's
// checks and limit) and presses Return, which ends the edit.
//
// {"kill": true} ends the process at once with SIGKILL, as the system kills
// an app: no save point runs (crash tests read what the store kept).
//
// The whole script is checked before anything runs. A script is at most
// kMaxBytes long and nests at most kMaxDepth deep; a wait is at most
// kMaxWaitSeconds and a sleep at most kMaxSleepSeconds. The first problem is reported naming the action by its
// index (from 0) and its text:
//
//   platform::ScriptParse parsed = platform::ScriptParser::Parse(text);
//   if (!parsed.Ok()) { std::cerr << parsed.error << "\n"; return 2; }
#pragma once

#include "platform/harness/ScriptAction.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptParse {
  std::vector<ScriptAction> actions;
  std::string error;  // empty when the script is fine
  bool Ok() const { return error.empty(); }
};

class ScriptParser {
 public:
  static constexpr size_t kMaxBytes = 4 << 20;
  static constexpr int kMaxDepth = 32;
  static constexpr double kMaxWaitSeconds = 24 * 60 * 60;
  static constexpr double kMaxSleepSeconds = 60;

  static ScriptParse Parse(std::string_view text);

 private:
  // The action, or a description of what is wrong with it in `problem`.
  static std::optional<ScriptAction> ParseAction(const nlohmann::json& item, std::string& problem);
};

}  // namespace platform
