#include "platform/harness/ScriptParser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <span>

#include <spdlog/fmt/fmt.h>

namespace platform {

namespace {

using nlohmann::json;

struct VerbInfo {
  const char* key;
  ScriptVerb verb;
  std::set<std::string, std::less<>> extraKeys;
};

const std::vector<VerbInfo>& Verbs() {
  static const std::vector<VerbInfo> verbs = {
      {"wait", ScriptVerb::Wait, {}},
      {"frames", ScriptVerb::Frames, {}},
      {"tap", ScriptVerb::Tap, {"all"}},
      {"drag", ScriptVerb::Drag, {"dx", "dy"}},
      {"pinch", ScriptVerb::Pinch, {"delta"}},
      {"text", ScriptVerb::Text, {}},
      {"visible", ScriptVerb::Visible, {}},
      {"until", ScriptVerb::Until, {"visible", "timeout"}},
      {"pref", ScriptVerb::Pref, {}},
      {"screenshot", ScriptVerb::Screenshot, {}},
      {"pause", ScriptVerb::Pause, {}},
      {"quit", ScriptVerb::Quit, {}},
  };
  return verbs;
}

bool IsFiniteNumber(const json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// A problem text, or empty when `value` is a usable path or key.
std::string CheckTarget(const std::string& key, const json& value) {
  if (!value.is_string() || value.get<std::string>().empty())
    return fmt::format("\"{}\" needs a non-empty string", key);
  return {};
}

std::string CheckScreenshotName(const json& value) {
  if (std::string problem = CheckTarget("screenshot", value); !problem.empty()) return problem;
  const std::string name = value.get<std::string>();
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    return "\"screenshot\" names a file in the screenshot folder, without folders";
  return {};
}

// Fills `action` from the verb's value and its extra keys; answers a problem text or empty.
std::string Fill(ScriptAction& action, const VerbInfo& info, const json& item) {
  const json& value = item.at(info.key);
  switch (info.verb) {
    case ScriptVerb::Wait:
      if (!IsFiniteNumber(value) || value.get<double>() < 0)
        return "\"wait\" needs a number of seconds, 0 or more";
      action.seconds = value.get<double>();
      return {};
    case ScriptVerb::Frames:
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1'000'000)
        return "\"frames\" needs a whole number of frames, 0 or more";
      action.frames = value.get<int>();
      return {};
    case ScriptVerb::Tap:
      if (item.contains("all") && !item["all"].is_boolean()) return "\"all\" must be true or false";
      action.all = item.value("all", false);
      break;
    case ScriptVerb::Drag:
      if (!item.contains("dx") && !item.contains("dy")) return "\"drag\" needs \"dx\" or \"dy\"";
      for (const char* axis : {"dx", "dy"})
        if (item.contains(axis) && !IsFiniteNumber(item[axis]))
          return fmt::format("\"{}\" must be a number", axis);
      action.dx = item.value("dx", 0.0f);
      action.dy = item.value("dy", 0.0f);
      break;
    case ScriptVerb::Pinch:
      if (!item.contains("delta") || !IsFiniteNumber(item["delta"]))
        return "\"pinch\" needs a number \"delta\"";
      action.delta = item["delta"].get<float>();
      break;
    case ScriptVerb::Until:
      if (!item.contains("visible") || !item["visible"].is_boolean())
        return "\"until\" needs \"visible\": true or false";
      if (!item.contains("timeout") || !IsFiniteNumber(item["timeout"]) || item["timeout"].get<double>() <= 0)
        return "\"until\" needs a \"timeout\" in seconds, more than 0";
      action.visible = item["visible"].get<bool>();
      action.seconds = item["timeout"].get<double>();
      break;
    case ScriptVerb::Screenshot:
      if (std::string problem = CheckScreenshotName(value); !problem.empty()) return problem;
      action.target = value.get<std::string>();
      return {};
    case ScriptVerb::Pause:
      if (!value.is_boolean()) return "\"pause\" must be true or false";
      action.paused = value.get<bool>();
      return {};
    case ScriptVerb::Quit:
      if (value != json(true)) return "\"quit\" must be true";
      return {};
    case ScriptVerb::Text:
    case ScriptVerb::Visible:
    case ScriptVerb::Pref:
      break;
  }
  if (std::string problem = CheckTarget(info.key, value); !problem.empty()) return problem;
  action.target = value.get<std::string>();
  return {};
}

}  // namespace

std::optional<ScriptAction> ScriptParser::ParseAction(const json& item, std::string& problem) {
  if (!item.is_object()) {
    problem = "an action must be an object such as {\"wait\": 1}";
    return std::nullopt;
  }
  const VerbInfo* found = nullptr;
  // "until" carries "visible" as its argument, so it is not also a reading.
  const bool until = item.contains("until");
  for (const VerbInfo& info : Verbs()) {
    if (!item.contains(info.key)) continue;
    if (until && info.verb == ScriptVerb::Visible) continue;
    if (found) {
      problem = fmt::format("one action per object, but it has \"{}\" and \"{}\"", found->key, info.key);
      return std::nullopt;
    }
    found = &info;
  }
  if (!found) {
    problem =
        "no known action (wait, frames, tap, drag, pinch, text, visible, until, pref, screenshot, pause, quit)";
    return std::nullopt;
  }
  for (const auto& [key, unused] : item.items())
    if (key != found->key && !found->extraKeys.contains(key)) {
      problem = fmt::format("unknown key \"{}\" for \"{}\"", key, found->key);
      return std::nullopt;
    }
  ScriptAction action;
  action.verb = found->verb;
  action.source = item.dump();
  problem = Fill(action, *found, item);
  if (!problem.empty()) return std::nullopt;
  return action;
}

ScriptParse ScriptParser::Parse(std::string_view text) {
  ScriptParse result;
  json script = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (script.is_discarded()) {
    result.error = "the script is not valid JSON";
    return result;
  }
  if (!script.is_array()) {
    result.error = "the script must be a JSON array of actions";
    return result;
  }
  for (size_t i = 0; i < script.size(); ++i) {
    std::string problem;
    std::optional<ScriptAction> action = ParseAction(script[i], problem);
    if (!action) {
      result.actions.clear();
      result.error = fmt::format("script action {} {}: {}", i, script[i].dump(), problem);
      return result;
    }
    result.actions.push_back(std::move(*action));
  }
  return result;
}

}  // namespace platform
