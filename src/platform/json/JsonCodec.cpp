/*
 * Holds the parts of the JSON codec that need no templates: paths for messages, warnings about
 * lost values, and the written forms of floats and dates. A Path links to its parent, so its text
 * is built only when a message needs it, and losses are counted at the root.
 */
#include "platform/json/JsonCodec.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <charconv>

#include "platform/core/Log.h"

namespace platform::json {

// Builds from the root down: root "PlayerInfo", member "items" and index 2 give
// "PlayerInfo.items[2]". An index takes precedence over a name, and an empty head adds no leading
// dot.
std::string Path::ToString() const {
  std::string head = parent != nullptr ? parent->ToString() : std::string();
  if (index >= 0) return fmt::format("{}[{}]", head, index);
  if (head.empty()) return std::string(name);
  return fmt::format("{}.{}", head, name);
}

std::string Mismatch(const Path& path, std::string_view expected, const Json& found) {
  return fmt::format("{}: expected {}, found {}", path.ToString(), expected, found.type_name());
}

void Path::NoteLost() const {
  const Path* root = this;
  while (root->parent != nullptr) root = root->parent;
  // A root without a counter is allowed; the loss is then only logged.
  if (root->lost != nullptr) ++*root->lost;
}

void WarnMemberKept(const Path& path, const std::string& error) {
  path.NoteLost();
  std::string where = path.ToString();
  // The error may come from deeper down. "P.list[3]: ..." does not start with "P.list: ", so the
  // other branch adds the member's name; the colon in the test tells the two apart.
  if (error.rfind(where + ": ", 0) == 0) {
    Log::Warning("json: {}; the member keeps its value", error);
  } else {
    Log::Warning("json: {}; member '{}' keeps its value", error, where);
  }
}

void WarnKeySkipped(const Path& path, std::string_view key) {
  path.NoteLost();
  Log::Warning("json: {}: key \"{}\" does not read as the map's key type; entry skipped", path.ToString(),
               key);
}

Json WriteFloat(float value) {
  // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
  std::array<char, 32> text{};
  auto [end, code] = std::to_chars(text.data(), text.data() + text.size(), value);
  // Widening 0.1f directly would write 0.10000000149011612; parsing its shortest text as a double
  // gives 0.1. The direct value remains as the fallback if the conversion to text fails.
  double widened = value;
  if (code == std::errc()) std::from_chars(text.data(), end, widened);
  return Json(widened);
}

Json WriteDateTime(const DateTime& value) {
  return Json(value.ToRoundTripString());
}

bool ReadDateTime(const Json& in, DateTime& out, const Path& path, std::string& error) {
  // The type is checked first because get_ref throws on a value that is not a string.
  if (!in.is_string()) {
    error = Mismatch(path, "a date text", in);
    return false;
  }
  if (!DateTime::TryParse(in.get_ref<const std::string&>(), out)) {
    error = fmt::format("{}: \"{}\" is not a date", path.ToString(), in.get_ref<const std::string&>());
    return false;
  }
  return true;
}

}  // namespace platform::json
