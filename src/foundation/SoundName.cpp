/*
 * Maps a sound to its text by position, so the table must follow the order of the enumeration's
 * numbers.
 */
#include "foundation/SoundName.h"

#include <array>

std::string_view ToString(SoundName name) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "BGM",        "Button",  "Failed",  "FindItem", "GetItem",   "MainButton", "MatchWin",
      "NumberRoll", "Success", "UseItem", "ShowBox",  "FindError", "Tiktok"};
  // A negative value turns into a huge index and fails the same bound.
  auto index = static_cast<std::size_t>(name);
  return index < kNames.size() ? kNames[index] : std::string_view();
}
