#include "tables/Utf8Validator.h"
#include "tables/schema/FieldValue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15], out += ' ';
  return out;
}

// The reader's fast check must accept exactly what the schema's decoding check
// accepts. Every lead and second byte, followed by none, one or two bytes at
// the edges of the continuation range, is tried alone (the short tail path)
// and between ASCII and Chinese text (the word-at-a-time paths).
TEST(Utf8ValidatorTest, AgreesWithTheDecodingCheckOnEveryLeadAndSecondByte) {
  const std::string tails[] = {"",         "\x80",     "\xBF",     "\xC0",     "\x80\x80",
                               "\x80\xBF", "\x80\xC0", "\xBF\x80", "\xBF\xBF", "\xBF\xC0",
                               "\xC0\x80", "\xC0\xBF", "\xC0\xC0"};
  int mismatches = 0;
  for (int lead = 0; lead < 256; ++lead) {
    for (int second = 0; second < 256; ++second) {
      const std::string start{static_cast<char>(lead), static_cast<char>(second)};
      // Only a lead of three or four bytes looks at the bytes after the second.
      const std::size_t tailCount = lead >= 0xE0 ? std::size(tails) : 2;
      for (const std::string& tail : std::span(tails, tailCount)) {
        for (const std::string& text : {start + tail, "侦探" + start + tail + "cdefghij"}) {
          if (Utf8Validator::IsValid(text) != tables::IsValidUtf8(text) && ++mismatches <= 10) {
            ADD_FAILURE() << Hex(text);
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Utf8ValidatorTest, KnownTexts) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"UIMainView", true},
      {"侦探社的第12条线索：雾中的钟楼", true},
      {"\xF0\x9F\x94\x8D 放大镜", true},  // four-byte character
      {"\xE4\xB8", false},                // cut-off character at the end
      {"侦探\xED\xA0\x80社", false},      // surrogate between Chinese characters
      {"侦探\xE0\x9F\xBF社", false},      // overlong three-byte form
      {"abcdefg\xC0\xAF", false},         // overlong two-byte form after an ASCII run
      {"\xF4\x90\x80\x80", false},        // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Validator::IsValid(c.text), c.valid) << Hex(c.text);
}

}  // namespace
