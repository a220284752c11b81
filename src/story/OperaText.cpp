/*
 * Fills the player's name into a dialogue line in one left-to-right pass and times its typing by
 * UTF-16 length.
 */
#include "story/OperaText.h"

#include "platform/tween/Utf16Text.h"

std::string OperaText::ReplacePName(std::string_view text, std::string_view playerName) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0;;) {
    const size_t found = text.find(kPName, at);
    if (found == std::string_view::npos) {
      result.append(text.substr(at));
      return result;
    }
    result.append(text.substr(at, found - at));
    result.append(playerName);
    // Searching resumes behind the inserted name, so a name containing "{PName}" is not expanded
    // again.
    at = found + kPName.size();
  }
}

float OperaText::TypingSeconds(std::string_view text, float talkFontTime) {
  return talkFontTime * static_cast<float>(platform::Utf16Length(text));
}
