// The text rules of a name: what the card stores of what was typed.
#include "player/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows pin the bound at 12 bytes: nine letters plus an accented one (9 + 3) fit, and ten (10 +
// 3) do not. The cut counts bytes but falls between whole characters as a reader sees them, so a
// name may end well short of the bound.
TEST(NameRulesTest, ControlCharactersGoBlanksAroundGoAndTheCutKeepsWholeCharacters) {
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character, 18 bytes
  const std::string flag = "\U0001F1E8\U0001F1F3";                          // one character, 8 bytes
  const std::string accented = "e\u0301";                                    // one character, 3 bytes
  struct Case {
    const char* what;
    std::string typed;
    std::string stored;
    bool blank;
  };
  // Literals such as "ab\x7f" "c" are split because a \x escape swallows all the hex digits that
  // follow it. In the flag row the first half would fit (5 + 4 = 9 bytes), but the whole takes 13,
  // so both halves go.
  const Case cases[] = {
      {"a plain name", "侦探小王", "侦探小王", false},
      {"a line feed, a tab and a bell", "侦探\n小\t王\a", "侦探小王", false},
      {"DEL and a C1 control", "ab\x7f" "c\u0085d", "abcd", false},
      {"a line separator and a right-to-left override", "ab\u2028c\u202Ed", "abcd", false},
      {"malformed bytes", "ab\xff\xfe" "cd", "abcd", false},
      {"blanks around, kept inside", "  小 王\u3000", "小 王", false},
      {"five Chinese characters: four fit", "侦探小王侦", "侦探小王", false},
      {"a family after two letters does not fit whole", "ab" + family, "ab", false},
      {"a flag after a letter fits whole", "a" + flag, "a" + flag, false},
      {"a flag whose second half would pass the bound", "abcde" + flag, "abcde", false},
      {"an accent stays with its letter", "abcdefghij" + accented, "abcdefghij", false},
      {"an accented letter that fits", "abcdefghi" + accented, "abcdefghi" + accented, false},
      {"a sequence typed up to the bound, stopping after its joiners", "ab\U0001F468\u200D\u200D",
       "ab\U0001F468", false},
      {"empty", "", "", true},
      {"blanks only", " \t\u3000 ", "", true},
      {"control characters only", "\n\r\x01", "", true},
  };
  for (const Case& c : cases) {
    const NameRules::Result result = NameRules::Clean(c.typed);
    EXPECT_EQ(result.name, c.stored) << c.what;
    EXPECT_EQ(result.blank, c.blank) << c.what;
    EXPECT_LE(result.name.size(), static_cast<size_t>(NameRules::kMaxBytes)) << c.what;
  }
}

TEST(NameRulesTest, CharactersTypedIntoANameAreThePrintableOnes) {
  // The cast makes a failure print the code point as a number.
  for (char32_t refused : {U'\n', U'\t', U'\r', U'\x7f', U'\x85', U'\u2028', U'\u202E', U'\u2066'})
    EXPECT_FALSE(NameRules::IsAllowed(refused)) << static_cast<unsigned>(refused);
  // The joiner and the variation selector show nothing alone, but emoji sequences are typed
  // through them; refusing them here would break such sequences apart.
  for (char32_t allowed : {U'a', U' ', U'王', U'\u200D', U'\U0001F468', U'\uFE0F'})
    EXPECT_TRUE(NameRules::IsAllowed(allowed)) << static_cast<unsigned>(allowed);
}

}  // namespace
