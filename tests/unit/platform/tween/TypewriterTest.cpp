/*
 * Checks the UTF-16 helpers on their own, then drives a typewriter tween by hand-fed frame times
 * and compares the strings it hands to its callback. Text is stored as UTF-8 while progress is
 * counted in UTF-16 units, so the cases centre on an emoji, which takes two units and must appear
 * whole or not at all.
 */
#include "platform/tween/Tweener.h"
#include "platform/tween/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// A strict well-formedness check, written apart from the code under test.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray continuation
    // byte such as 0x80 matches no pattern and yields 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

const std::string kLine = "侦探，快看😀！ok";  // 5 + 2 (emoji) + 1 + 2 = 10 units

TEST(Utf16TextTest, LengthsAndPrefixes) {
  struct Case {
    std::string text;
    size_t units;
  };
  // Malformed bytes count one unit each, so the cut-off pair E4 BE gives 2. The last literal is
  // split because "\xFFb" would read as a single hex escape.
  const Case lengths[] = {
      {"", 0},
      {"abc", 3},
      {"雾港", 2},
      {"😀", 2},
      {kLine, 10},
      {"\xE4\xBE", 2},
      {"a\xFF"
       "b",
       3},
  };
  for (const Case& c : lengths) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;

  struct Cut {
    size_t units;
    std::string prefix;
  };
  const Cut cuts[] = {
      {0, ""},
      {2, "侦探"},
      {5, "侦探，快看"},
      {6, "侦探，快看"},  // half an emoji shows nothing of it
      {7, "侦探，快看😀"},
      {9, "侦探，快看😀！o"},
      {10, kLine},
      {100, kLine},
  };
  for (const Cut& c : cuts) EXPECT_EQ(Utf8PrefixByUtf16Units(kLine, c.units), c.prefix) << c.units;
}

TEST(TypewriterTest, RevealsWholeCodePointsInOrderAndEndsWithTheText) {
  Tweener tweener;
  std::vector<std::string> shown;
  // One unit every 0.125 s, frames of half that.
  Tween tween =
      tweener.Typewriter([&](std::string_view text) { shown.emplace_back(text); }, kLine, 10 * 0.125f);
  for (int i = 0; i < 14; ++i) tweener.Update(0.0625f);
  tweener.Update(1);
  ASSERT_FALSE(shown.empty());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(IsValidUtf8(shown[i])) << i;
    EXPECT_EQ(kLine.compare(0, shown[i].size(), shown[i]), 0) << i;
    if (i > 0) {
      EXPECT_GE(shown[i].size(), shown[i - 1].size()) << i;
    }
  }
  // The callback runs once per Update and not at creation: 14 half-unit frames plus the final one.
  // Entry i therefore shows (i + 1) / 2 units, rounded down.
  ASSERT_EQ(shown.size(), 15u);  // every step, changed or not
  EXPECT_EQ(shown[0], "");
  EXPECT_EQ(shown[1], "侦");
  EXPECT_EQ(shown[11], "侦探，快看");  // 6 units due, but the sixth is half the emoji
  EXPECT_EQ(shown[13], "侦探，快看😀");
  EXPECT_EQ(shown.back(), kLine);
  EXPECT_FALSE(tween.IsActive());
}

TEST(TypewriterTest, CompletingShowsTheWholeText) {
  Tweener tweener;
  std::string shown;
  Tween tween = tweener.Typewriter([&](std::string_view text) { shown = text; }, kLine, 10);
  tweener.Update(1);
  EXPECT_EQ(shown, "侦");
  tween.Complete();
  EXPECT_EQ(shown, kLine);
}

}  // namespace
}  // namespace platform
