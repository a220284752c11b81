/*
 * Turns the text of a play script into a list of checked actions, or into one error message and no
 * actions. Parse applies the cheap limits first (size, then nesting depth), then parses the JSON
 * and hands each array element to ParseAction. That finds the one verb key in the Verbs() table,
 * refuses keys the verb does not take, and lets Fill check the values and copy them into the
 * action. Helpers report trouble as a problem text, where an empty text means success, and the
 * first problem ends the parse.
 */
#include "platform/harness/ScriptParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include <spdlog/fmt/fmt.h>

namespace platform {

namespace {

using nlohmann::json;

// One row per verb. ParseAction refuses a key that is neither `key` nor in `extraKeys`, so a new
// argument has to be listed here as well as read in Fill.
struct VerbInfo {
  const char* key;
  ScriptVerb verb;
  std::set<std::string, std::less<>> extraKeys;
};

// ParseAction keeps a pointer into this table, which holds because the vector is const and static.
// Table order also decides which key an error names first: {"tap": "a", "wait": 1} is reported as
// "wait" and "tap".
const std::vector<VerbInfo>& Verbs() {
  static const std::vector<VerbInfo> verbs = {
      {"wait", ScriptVerb::Wait, {}},
      {"frames", ScriptVerb::Frames, {}},
      {"tap", ScriptVerb::Tap, {"all"}},
      {"tapAt", ScriptVerb::TapAt, {}},
      {"drag", ScriptVerb::Drag, {"dx", "dy"}},
      {"pinch", ScriptVerb::Pinch, {"delta"}},
      {"wheel", ScriptVerb::Wheel, {"notches"}},
      {"type", ScriptVerb::Type, {"text"}},
      {"text", ScriptVerb::Text, {}},
      {"visible", ScriptVerb::Visible, {}},
      {"until", ScriptVerb::Until, {"visible", "timeout"}},
      {"pref", ScriptVerb::Pref, {}},
      {"screenshot", ScriptVerb::Screenshot, {}},
      {"pause", ScriptVerb::Pause, {}},
      {"net", ScriptVerb::Net, {}},
      {"sleep", ScriptVerb::Sleep, {}},
      {"quit", ScriptVerb::Quit, {}},
      {"kill", ScriptVerb::Kill, {}},
  };
  return verbs;
}

// The type test comes first because get<double>() throws on a string. Integers and floats both
// pass; "5" in quotes does not.
bool IsFiniteNumber(const json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// A problem text, or empty when `value` is a usable path or key.
std::string CheckTarget(const std::string& key, const json& value) {
  // The order matters here too: get<std::string>() throws on a value that is not a string.
  if (!value.is_string() || value.get<std::string>().empty())
    return fmt::format("\"{}\" needs a non-empty string", key);
  return {};
}

// ScriptRunner appends ".png" and joins the name to its folder, so "shop" becomes shop.png there.
// Either kind of slash is refused on every platform, which keeps a script portable.
std::string CheckScreenshotName(const json& value) {
  if (std::string problem = CheckTarget("screenshot", value); !problem.empty()) return problem;
  const std::string name = value.get<std::string>();
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    return "\"screenshot\" names a file in the screenshot folder, without folders";
  return {};
}

// Fills `action` from the verb's value and its extra keys; answers a problem text or empty.
std::string Fill(ScriptAction& action, const VerbInfo& info, const json& item) {
  // ParseAction chose `info` because its key is in `item`, so at() finds it.
  const json& value = item.at(info.key);
  // Cases whose value is a node path or preference key end in break and share the string check
  // below the switch. The others return from their case, since that check would refuse their
  // numbers, arrays and booleans. Screenshot returns as well, having run the same check through
  // CheckScreenshotName.
  switch (info.verb) {
    case ScriptVerb::Wait:
      // Both ends are allowed: 0 passes, and so does 86400, which is 24 * 60 * 60.
      if (!IsFiniteNumber(value) || value.get<double>() < 0 ||
          value.get<double>() > ScriptParser::kMaxWaitSeconds)
        return fmt::format("\"wait\" needs a number of seconds from 0 to {}", ScriptParser::kMaxWaitSeconds);
      action.seconds = value.get<double>();
      return {};
    case ScriptVerb::Sleep:
      if (!IsFiniteNumber(value) || value.get<double>() < 0 ||
          value.get<double>() > ScriptParser::kMaxSleepSeconds)
        return fmt::format("\"sleep\" needs a number of seconds from 0 to {}", ScriptParser::kMaxSleepSeconds);
      action.seconds = value.get<double>();
      return {};
    case ScriptVerb::Frames:
      // 3 passes, but 3.0 is a float to the JSON library and is refused. The upper bound keeps the
      // value within int for the get<int>() below.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1'000'000)
        return "\"frames\" needs a whole number of frames, 0 or more";
      action.frames = value.get<int>();
      return {};
    case ScriptVerb::Tap:
      // The const operator[] must not be used on an absent key, so contains() is asked first here
      // and in the cases below.
      if (item.contains("all") && !item["all"].is_boolean()) return "\"all\" must be true or false";
      action.all = item.value("all", false);
      break;
    case ScriptVerb::TapAt:
      if (!value.is_array() || value.size() != 2 || !IsFiniteNumber(value[0]) || !IsFiniteNumber(value[1]))
        return "\"tapAt\" needs [x, y], two numbers in canvas units";
      action.x = value[0].get<float>();
      action.y = value[1].get<float>();
      return {};
    case ScriptVerb::Type:
      // The typed text may be empty; only the field's path, checked after the switch, may not.
      if (!item.contains("text") || !item["text"].is_string())
        return "\"type\" needs the \"text\" to type, a string";
      action.text = item["text"].get<std::string>();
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
    case ScriptVerb::Wheel:
      if (!item.contains("notches") || !IsFiniteNumber(item["notches"]))
        return "\"wheel\" needs a number \"notches\"";
      // Wheel shares `delta` with Pinch: notches here, pixels there. The verb tells the runner
      // which it is.
      action.delta = item["notches"].get<float>();
      break;
    case ScriptVerb::Until:
      // The wanted visibility has no default, so a script must say whether it waits for the node
      // to show or to hide.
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
    case ScriptVerb::Net:
      if (!value.is_boolean()) return "\"net\" must be true or false";
      action.net = value.get<bool>();
      return {};
    case ScriptVerb::Quit:
      // Only the boolean true is equal to json(true); false and 1 are both refused.
      if (value != json(true)) return "\"quit\" must be true";
      return {};
    case ScriptVerb::Kill:
      if (value != json(true)) return "\"kill\" must be true";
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

// How deep arrays and objects nest in `text`, outside strings; stops counting
// past `limit`, so a hostile text costs one pass and no recursion.
int NestingDepth(std::string_view text, int limit) {
  // Example: [{"a": "["}] has depth 2, because the bracket inside the string is not counted.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // Depth grows by one at a time, so this returns limit + 1, just enough for the caller's
      // "greater than" test.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero. That does not hide deep nesting from the
      // parser, which gives up at that same closer.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

// Returns nullopt exactly when it leaves a text in `problem`; on success `problem` is empty.
std::optional<ScriptAction> ScriptParser::ParseAction(const json& item, std::string& problem) {
  if (!item.is_object()) {
    problem = "an action must be an object such as {\"wait\": 1}";
    return std::nullopt;
  }
  const VerbInfo* found = nullptr;
  // "until" carries "visible" and "type" carries "text" as arguments, so they are not also readings.
  const bool until = item.contains("until");
  const bool type = item.contains("type");
  for (const VerbInfo& info : Verbs()) {
    if (!item.contains(info.key)) continue;
    if (until && info.verb == ScriptVerb::Visible) continue;
    if (type && info.verb == ScriptVerb::Text) continue;
    // A second verb is an error because the order of keys in a JSON object carries no meaning, so
    // nothing would say which to run first.
    if (found) {
      problem = fmt::format("one action per object, but it has \"{}\" and \"{}\"", found->key, info.key);
      return std::nullopt;
    }
    found = &info;
  }
  if (!found) {
    problem =
        "no known action (wait, frames, tap, tapAt, drag, pinch, wheel, type, text, visible, until, pref, screenshot, "
        "pause, net, quit, kill)";
    return std::nullopt;
  }
  // Catches misspelt arguments: with "al" for "all", the script would otherwise tap a single match
  // and go on.
  for (const auto& [key, unused] : item.items())
    if (key != found->key && !found->extraKeys.contains(key)) {
      problem = fmt::format("unknown key \"{}\" for \"{}\"", key, found->key);
      return std::nullopt;
    }
  ScriptAction action;
  action.verb = found->verb;
  // dump() writes the parsed value, not the original characters: white space is gone and the keys
  // come in alphabetical order.
  action.source = item.dump();
  problem = Fill(action, *found, item);
  if (!problem.empty()) return std::nullopt;
  return action;
}

// All or nothing: the result holds either every action or an error. An empty array is a fine
// script with no actions.
ScriptParse ScriptParser::Parse(std::string_view text) {
  ScriptParse result;
  if (text.size() > kMaxBytes) {
    result.error = fmt::format("the script is {} bytes; at most {} are read", text.size(), kMaxBytes);
    return result;
  }
  // Must run before json::parse, so that the parser and the later dump() calls only meet values
  // nested at most kMaxDepth levels.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    result.error = fmt::format("the script nests deeper than {} levels", kMaxDepth);
    return result;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which is tested next.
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
      // Drops the actions already read, so a caller cannot run the first half of a broken script.
      result.actions.clear();
      result.error = fmt::format("script action {} {}: {}", i, script[i].dump(), problem);
      return result;
    }
    result.actions.push_back(std::move(*action));
  }
  return result;
}

}  // namespace platform
