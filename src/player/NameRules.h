// NameRules: the text rules of a player's name, as small pure functions. The
// player card calls them as a name is typed and when its editing ends; the
// profile calls them on a restored name.
//
//   NameRules::Clean("侦探\n小王")             // {"侦探小王", false}: control characters dropped
//   NameRules::Clean("  ")                     // {"", true}: blank, refused with NameRules::kBlankTip
//   NameRules::Clean("ab👨‍👩‍👧")                 // {"ab", false}: the family (18 bytes) is one
//                                              // character and does not fit 12 bytes; never cut inside
//   NameRules::Clean("侦探小王侦")             // {"侦探小王", false}: 15 bytes cut to 12
//   NameRules::IsAllowed(U'\t')               // false: never typed into a name
//
// Dropped: control characters (C0, DEL, C1), line and paragraph separators,
// the bidirectional embeddings, overrides and isolates (they turn the text
// around the name), malformed UTF-8. Blanks around the name go. The cut keeps
// whole user-perceived characters (grapheme clusters, as ICU's break
// iterator finds them): an emoji sequence, a flag or a letter with its
// accents is kept whole or left out whole, and a zero-width joiner left at
// the end (a sequence typed a code point at a time stops after it) goes. ICU is opened by name the first
// time a name is too long (a start whose names fit maps none of it); without
// it the cut falls back to whole code points, logged once.
#pragma once

#include <string>
#include <string_view>

class NameRules {
 public:
  NameRules() = delete;

  static constexpr int kMaxBytes = 12;
  static constexpr const char* kBlankTip = "名字不能为空";

  struct Result {
    std::string name;
    bool blank = false;  // nothing is left: the name is refused
  };

  // The name as it may be stored: at most `maxBytes` bytes of UTF-8.
  static Result Clean(std::string_view text, int maxBytes = kMaxBytes);
  // False for a character a name never holds (the dropped kinds above).
  static bool IsAllowed(char32_t character);
  // The longest prefix of `text` that ends on a character boundary and has at
  // most `maxBytes` bytes.
  static std::string CutAtCharacter(std::string_view text, int maxBytes);
};
