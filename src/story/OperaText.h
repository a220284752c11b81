// OperaText: the text rules of a dialogue line. "{PName}" stands for the
// player's name wherever it appears, and a line types out at a constant speed
// of seconds per character, a character being one UTF-16 code unit (so an
// emoji above U+FFFF takes two steps).
//
//   std::string line = OperaText::ReplacePName("{PName}，快看！", "林侦探");  // "林侦探，快看！"
//   float seconds = OperaText::TypingSeconds(line, 0.1f);                   // 0.7
#pragma once

#include <string>
#include <string_view>

class OperaText {
 public:
  OperaText() = delete;

  static constexpr std::string_view kPName = "{PName}";

  static std::string ReplacePName(std::string_view text, std::string_view playerName);
  static float TypingSeconds(std::string_view text, float talkFontTime);
};
