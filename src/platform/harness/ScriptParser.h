// ScriptParser: reads a play script, a JSON array of one-key actions run in
// order at 60 frames a game second:
//
//   [{"wait": 1.5}, {"frames": 3}, {"tap": "**/btnStart"}, {"tap": "**/Cell", "all": true},
//    {"drag": "**/Map", "dx": 120, "dy": 0}, {"pinch": "**/Map", "delta": 80},
//    {"text": "**/lblGold"}, {"visible": "**/UIShopView"}, {"pref": "SoundKey"},
//    {"until": "**/UIShopView", "visible": true, "timeout": 5},
//    {"screenshot": "shop"}, {"pause": true}, {"pause": false}, {"quit": true}]
//
// The whole script is checked before anything runs. The first problem is
// reported naming the action by its index (from 0) and its text:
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
  static ScriptParse Parse(std::string_view text);

 private:
  // The action, or a description of what is wrong with it in `problem`.
  static std::optional<ScriptAction> ParseAction(const nlohmann::json& item, std::string& problem);
};

}  // namespace platform
