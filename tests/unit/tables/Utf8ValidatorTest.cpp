#include "tables/Utf8Validator.h"
#include "tables/schema/FieldValue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15], out += ' ';
  return out;
}

// Every way in: the dispatching check, and each path forced, so that a
// machine with a vector unit (AVX2, NEON) still tests the scalar path.
struct Path {
  const char* name;
  bool (*isValid)(std::string_view);
};
const Path kPaths[] = {
    {"IsValid", &Utf8Validator::IsValid},
    {"IsValidScalar", &Utf8Validator::IsValidScalar},
    {"IsValidSimd", &Utf8Validator::IsValidSimd},
};

// Counts the paths that disagree with `expected`, reporting the first few.
int CheckAllPaths(const std::string& text, bool expected, int& reported) {
  int mismatches = 0;
  for (const Path& path : kPaths) {
    if (path.isValid(text) == expected) continue;
    ++mismatches;
    if (++reported <= 10) ADD_FAILURE() << path.name << " says " << !expected << " for " << Hex(text);
  }
  return mismatches;
}

// Mixed Chinese and ASCII, as the tables hold it; its length is not a multiple
// of anything a block or word cares about.
const std::string kSentence = "侦探社的第12条线索：雾中的钟楼 (Clue #12) 在午夜敲响了十三下。";

std::string MixedText(std::size_t atLeast) {
  std::string text;
  while (text.size() < atLeast) text += kSentence;
  return text;
}

TEST(Utf8ValidatorTest, ReportsWhetherTheVectorPathRuns) {
  if (!Utf8Validator::HasSimd()) GTEST_SKIP() << "no vector unit here: IsValidSimd runs the scalar path";
  EXPECT_TRUE(Utf8Validator::IsValidSimd(MixedText(100)));
}

// The reader's fast check must accept exactly what the schema's decoding check
// accepts. Every lead and second byte, followed by none, one or two bytes at
// the edges of the continuation range, is tried alone (the short tail path)
// and between ASCII and Chinese text (the word-at-a-time paths), and once
// across the first block edge of the vector path.
TEST(Utf8ValidatorTest, AgreesWithTheDecodingCheckOnEveryLeadAndSecondByte) {
  const std::string tails[] = {"",         "\x80",     "\xBF",     "\xC0",     "\x80\x80",
                               "\x80\xBF", "\x80\xC0", "\xBF\x80", "\xBF\xBF", "\xBF\xC0",
                               "\xC0\x80", "\xC0\xBF", "\xC0\xC0"};
  const std::string edge(31, 'a');
  int reported = 0;
  int mismatches = 0;
  for (int lead = 0; lead < 256; ++lead) {
    for (int second = 0; second < 256; ++second) {
      const std::string start{static_cast<char>(lead), static_cast<char>(second)};
      // Only a lead of three or four bytes looks at the bytes after the second.
      const std::size_t tailCount = lead >= 0xE0 ? std::size(tails) : 2;
      for (const std::string& tail : std::span(tails, tailCount)) {
        for (const std::string& text :
             {start + tail, "侦探" + start + tail + "cdefghij", edge + start + tail + edge}) {
          mismatches += CheckAllPaths(text, tables::IsValidUtf8(text), reported);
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
      {std::string(40, '\0'), true},      // NUL is ASCII, and the padding of the last block
  };
  int reported = 0;
  for (const Case& c : cases) EXPECT_EQ(CheckAllPaths(c.text, c.valid, reported), 0);
}

// One character at every offset 0..70 of an ASCII text, so that it lies inside
// a block, across the block edges (every 16 bytes with NEON, 32 with AVX2) and
// in the padded last block; the text then ends right after it or goes on. A
// character cut short at the end of the text is always wrong.
TEST(Utf8ValidatorTest, CharactersAcrossBlockEdges) {
  struct Case {
    std::string character;
    bool valid;
  };
  const Case cases[] = {
      {"\xC2\x80", true},          {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},      {"\xE4\xB8\xAD", true},
      {"\xEF\xBF\xBF", true},      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},  {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},     {"\xED\xA0\x80", false},
      {"\xF0\x8F\xBF\xBF", false}, {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false}, {"\x80", false},
      {"\xE4\xB8\xAD\xAD", false}, {"\xFF", false},
  };
  int reported = 0;
  int mismatches = 0;
  for (const Case& c : cases) {
    for (std::size_t offset = 0; offset <= 70; ++offset) {
      const std::string before(offset, 'a');
      for (std::size_t after : {0, 1, 5, 40}) {
        mismatches += CheckAllPaths(before + c.character + std::string(after, 'z'), c.valid, reported);
      }
      if (!c.valid || c.character.size() == 1) continue;
      for (std::size_t cut = 1; cut < c.character.size(); ++cut) {
        const std::string text = before + c.character.substr(0, cut);
        mismatches += CheckAllPaths(text, false, reported);
        mismatches += CheckAllPaths(text + "z", false, reported);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A fault at every offset 0..70 of Chinese text of a few lengths: the fault
// lands on lead and continuation bytes alike, on both sides of each block
// edge and in the last block. Whether the result is valid (a well-formed
// character inserted between two others is) is the decoding check's call.
TEST(Utf8ValidatorTest, FaultAtEveryOffsetOfChineseText) {
  enum class Edit { kOverwrite, kInsert, kCutAfter };
  struct Case {
    Edit edit;
    std::string bytes;
  };
  const Case cases[] = {
      {Edit::kOverwrite, "\xFF"},  {Edit::kOverwrite, "\x80"},          {Edit::kOverwrite, "a"},
      {Edit::kOverwrite, "\xE0"},  {Edit::kOverwrite, "\xED"},          {Edit::kOverwrite, "\xF4"},
      {Edit::kInsert, "\x80"},     {Edit::kInsert, "\xED\xA0\x80"},     {Edit::kInsert, "\xC0\xAF"},
      {Edit::kInsert, "\xE4\xB8"}, {Edit::kInsert, "\xF4\x90\x80\x80"}, {Edit::kInsert, "\xF0\x9F\x94\x8D"},
      {Edit::kCutAfter, ""},
  };
  const std::string source = MixedText(200);
  int reported = 0;
  int mismatches = 0;
  int invalid = 0;
  for (std::size_t length : {71, 96, 150}) {
    const std::string base = source.substr(0, length);
    for (const Case& c : cases) {
      for (std::size_t offset = 0; offset <= 70; ++offset) {
        std::string text = base;
        if (c.edit == Edit::kOverwrite) text.replace(offset, c.bytes.size(), c.bytes);
        if (c.edit == Edit::kInsert) text.insert(offset, c.bytes);
        if (c.edit == Edit::kCutAfter) text.resize(offset + 1);
        const bool expected = tables::IsValidUtf8(text);
        invalid += expected ? 0 : 1;
        mismatches += CheckAllPaths(text, expected, reported);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(invalid, 0);  // the edits do break the text, so the check above means something
}

// Every length of a valid text, cutting a character or not, from empty to past
// two blocks, then the bulk sizes the reader passes: each tail length, and
// 1 KB .. 64 KB with a single fault at the very start or the very end.
TEST(Utf8ValidatorTest, LongTexts) {
  const std::string source = MixedText(1 << 16);
  int reported = 0;
  int mismatches = 0;
  for (std::size_t length = 0; length <= 140; ++length) {
    const std::string text = source.substr(0, length);
    mismatches += CheckAllPaths(text, tables::IsValidUtf8(text), reported);
  }
  for (std::size_t size : {1 << 10, 30 << 10, 1 << 16}) {
    std::string text = source.substr(0, size);
    while (!tables::IsValidUtf8(text)) text.pop_back();
    mismatches += CheckAllPaths(text, true, reported);
    mismatches += CheckAllPaths("\xBF" + text, false, reported);
    mismatches += CheckAllPaths(text + "\xE4", false, reported);
    text[text.size() / 2] = '\xFF';
    mismatches += CheckAllPaths(text, false, reported);
  }
  EXPECT_EQ(mismatches, 0);
}

// Random texts from the bytes that matter to UTF-8, so that unusual neighbours
// (a lead after a lead, a fault right after a four-byte character) turn up.
TEST(Utf8ValidatorTest, AgreesWithTheDecodingCheckOnRandomTexts) {
  const unsigned char alphabet[] = {0x00, 'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                    0xC2, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<std::size_t> lengths(0, 100);
  const std::string chinese = MixedText(100);
  int reported = 0;
  int mismatches = 0;
  for (int round = 0; round < 20000; ++round) {
    // Mostly valid text with a few random bytes in it, or random bytes alone.
    std::string text = round % 2 == 0 ? chinese.substr(0, lengths(random)) : std::string();
    const std::size_t extra = round % 2 == 0 ? 1 + round % 3 : lengths(random);
    for (std::size_t i = 0; i < extra; ++i) {
      std::uniform_int_distribution<std::size_t> where(0, text.size());
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(where(random)),
                  static_cast<char>(alphabet[pick(random)]));
    }
    mismatches += CheckAllPaths(text, tables::IsValidUtf8(text), reported);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
