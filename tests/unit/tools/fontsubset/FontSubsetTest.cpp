/*
 * Tests the two halves of making the font cut: finding the characters the game's texts use, and
 * checking that a face can draw them. StringLiterals reduces a source to its literals, ScanTexts
 * collects characters with the place of their first use, and Uncovered compares those with the
 * characters of the cut and the emoji face. The last test opens the built cut and the full bold
 * face instead of made-up input, so it needs GAME_BINARY_DIR and the built assets.
 */
#include "FontSubset.h"

#include "app/GameFonts.h"
#include "platform/core/MappedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fontsubset {
namespace {

namespace fs = std::filesystem;

// Everything outside a literal is blanked, not removed, so the text keeps its byte length and its
// line breaks. That lets a later scan of the result still give the right line number.
TEST(FontSubsetTest, SourcesGiveOnlyTheirStringLiterals) {
  struct Case {
    std::string source;
    std::string kept;  // StringLiterals with the blanks taken out
  };
  const Case cases[] = {
      {"// 侦探\nauto a = \"雾港\";", "雾港"},
      {"/* 注释\n 多行 */ f(\"找到\");", "找到"},
      {"auto r = R\"json({\"名\": 1})json\";", "{\"名\":1}"},
      {"char q = '\"'; auto s = \"引号\";", "引号"},           // a quote in a character literal opens nothing
      {"int n = 1'000'000; auto s = \"百万\";", "百万"},       // digit separators are not literals
      {"auto e = \"转\\\"义\"; // 后", "转\\\"义"},
      {"u8\"前缀\" L\"宽\"", "前缀宽"},
  };
  for (const Case& c : cases) {
    std::string out = StringLiterals(c.source);
    EXPECT_EQ(out.size(), c.source.size()) << c.source;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), std::count(c.source.begin(), c.source.end(), '\n'));
    // Blanks inside a literal go too, which is why the raw string {"名": 1} is expected without its
    // space.
    std::erase_if(out, [](char ch) { return ch == ' ' || ch == '\n'; });
    EXPECT_EQ(out, c.kept) << c.source;
  }
}

// Follows a few characters from the files on disk to the list of problems.
TEST(FontSubsetTest, ScanNamesTheFirstUseAndReportsWhatNoFaceDraws) {
  // The process ID in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("fontsubset_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "views");
  std::ofstream(dir / "views" / "a.json") << "{\n  \"text\": \"侦探🔒\\u4e00\",\n  \"other\": \"กา\"\n}\n";
  std::ofstream(dir / "b.h") << "// กข in a comment\nconst char* k = \"侦\u200d\";\n";
  std::ofstream(dir / "c.png") << "ข";  // not a text
  TextScan scan = ScanTexts({dir});
  // Only the .json and .h files count; the .png is passed over, so its ข is never recorded.
  EXPECT_EQ(scan.files, 2u);
  EXPECT_EQ(scan.uses.at(U'侦'), (dir / "b.h").string() + ":2");  // b.h sorts before views/
  // b.h is scanned first and has ก too, but in a comment, so the JSON file is its first use.
  EXPECT_EQ(scan.uses.at(U'ก'), (dir / "views" / "a.json").string() + ":3");
  EXPECT_FALSE(scan.uses.contains(U'ข'));

  std::set<char32_t> cut = {U'侦', U'探', U'"', U'{', U'}'};
  // Adds printable ASCII, 0x20 to 0x7E, so that the keys and code around the texts raise no
  // problems.
  for (char32_t c = 0x20; c < 0x7F; ++c) cut.insert(c);
  const std::set<char32_t> emoji = {U'🔒', U'ก'};
  // ก is in the emoji set but below U+2000, where the game never takes emoji; า is nowhere.
  // The joiner draws nothing.
  std::vector<std::string> problems = Uncovered(scan, cut, emoji);
  // Checked before the indexing below, which also relies on the order: U+0E01 comes before U+0E32.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("a.json:3: 'ก' (U+0E01)"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("a.json:3: 'า' (U+0E32)"), std::string::npos) << problems[1];
  fs::remove_all(dir);
}

TEST(FontSubsetTest, TheCutKeepsTheCommonSetTheFullFaceHasAndItsLayoutTables) {
  const char* binary = std::getenv("GAME_BINARY_DIR");
  ASSERT_NE(binary, nullptr);
  auto cut = platform::MappedFile::Open(GameFonts(fs::path(binary) / "assets").subsetBold);
  auto full = platform::MappedFile::Open(platform::FontFiles{}.bold);
  ASSERT_TRUE(cut && full);
  EXPECT_EQ(FamilyName(cut->Bytes(), 0), "Noto Sans CJK SC");
  std::set<char32_t> has = Coverage(cut->Bytes(), 0);
  // The full face is looked up by its index in the font file, while the cut is read at index 0.
  std::set<char32_t> fullHas = Coverage(full->Bytes(), platform::FontFiles{}.boldIndex);
  int missing = 0;
  // A common character the full face lacks as well is no loss of the cut, so it is not counted.
  for (char32_t c : CommonCharacters())
    if (fullHas.contains(c) && !has.contains(c)) ++missing;
  EXPECT_EQ(missing, 0);
  EXPECT_GT(has.size(), 7000u);  // GB2312 alone is 7445 characters
  EXPECT_LT(has.size(), fullHas.size() / 4);
  // Looks for the tag in the first 12 + 16 * 32 = 524 bytes: the 12-byte font header and up to 32
  // directory records of 16 bytes. Stopping there keeps a chance match in the glyph data from
  // counting as a table.
  auto hasTable = [&](const char* tag) {
    std::string_view bytes(reinterpret_cast<const char*>(cut->Bytes().data()), cut->Bytes().size());
    return bytes.substr(0, 12 + 16 * 32).find(tag) != std::string_view::npos;  // the table directory
  };
  // Tags are always four characters, hence the space that fills up "CFF ".
  for (const char* tag : {"GSUB", "GPOS", "CFF ", "vmtx", "OS/2"}) EXPECT_TRUE(hasTable(tag)) << tag;
}

}  // namespace
}  // namespace fontsubset
