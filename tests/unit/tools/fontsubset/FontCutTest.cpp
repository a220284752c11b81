// The game's cut of the CJK faces (the asset tree's, made by tools/fontsubset):
// text drawn with it is pixel for pixel the text drawn with the full faces,
// the full face opens only for a character the cut lacks, and a cut that is
// missing or damaged leaves the full faces drawing everything.
#include "app/GameFonts.h"
#include "platform/core/Log.h"
#include "platform/render/TtfTextRasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path AssetRoot() {
  const char* binary = std::getenv("GAME_BINARY_DIR");
  return fs::path(binary != nullptr ? binary : ".") / "assets";
}

// The styles the game's views use: plain, bold, outlined, wrapped and centred.
std::vector<TextStyle> Styles() {
  TextStyle plain{.size = 36};
  TextStyle bold{.size = 44, .bold = true};
  TextStyle outlined{.size = 40, .bold = true, .outlineWidth = 3, .outlineColor = {0.2f, 0.1f, 0, 1}};
  TextStyle wrapped{.size = 30, .wrapWidth = 200, .align = TextAlign::Center};
  return {plain, bold, outlined, wrapped};
}

// Pixels of the two images that differ, or -1 when their sizes do.
long Differences(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long out = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (!std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) ++out;
  return out;
}

// `mixed`: the text mixes the cut and the full face. Its runs are drawn one
// by one, so where two runs meet, their outlines overlap a little otherwise
// than inside one run; everything else is exact.
void ExpectSameText(TtfTextRasterizer& text, TtfTextRasterizer& full, const std::string& utf8, bool mixed = false) {
  for (const TextStyle& style : Styles()) {
    for (float scale : {0.5f, 1.0f}) {
      EXPECT_EQ(text.Measure(utf8, style), full.Measure(utf8, style)) << utf8 << " at " << style.size;
      PixelImage drawn = text.Rasterize(utf8, style, scale);
      ASSERT_FALSE(drawn.Empty());
      long allowed = mixed && style.outlineWidth > 0 ? drawn.width * drawn.height / 100 : 0;
      long differences = Differences(drawn, full.Rasterize(utf8, style, scale));
      EXPECT_GE(differences, 0) << utf8 << ": the sizes differ";
      EXPECT_LE(differences, allowed) << utf8 << " at " << style.size << (style.bold ? " bold" : "")
                                      << " scale " << scale;
    }
  }
}

class FontCutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { full = new TtfTextRasterizer(FontFiles{}); }
  static void TearDownTestSuite() {
    delete full;
    full = nullptr;
  }
  static inline TtfTextRasterizer* full = nullptr;
};

TEST_F(FontCutTest, DrawsAsTheFullFacesAndOpensThemOnlyForACharacterTheCutLacks) {
  FontFiles files = GameFonts(AssetRoot());
  ASSERT_TRUE(fs::exists(files.subsetRegular)) << files.subsetRegular << ": the content step makes it";
  TtfTextRasterizer text(files);
  ASSERT_TRUE(text.Fonts().UsesCut());

  // The game's own words, punctuation, digits, Latin letters and a common name.
  ExpectSameText(text, *full, "雾港侦探社：「找到3处不同！」… Level 12 — 张伟\r\n\t第二行");
  EXPECT_FALSE(text.Fonts().FullFaceLoaded());

  // 龘 and 鱻 are in no text of the game nor in GB2312: a player's rare name.
  ExpectSameText(text, *full, "侦探龘鱻先生", true);
  EXPECT_TRUE(text.Fonts().FullFaceLoaded());
}

// The Simplified Chinese forms of "！" "：" "，" sit at the left of their
// cell; the cell is still a whole em in the cut, as in the full faces.
TEST_F(FontCutTest, FullWidthPunctuationTakesAWholeEmInTheCut) {
  TtfTextRasterizer text(GameFonts(AssetRoot()));
  for (const TextStyle& style : {TextStyle{.size = 48, .bold = true}, TextStyle{.size = 36}}) {
    struct Words {
      const char* text;
      int characters;
    };
    for (const Words& words :
         {Words{"成功！", 3}, Words{"时间到！", 4}, Words{"这些：", 3}, Words{"你好，侦探", 5}}) {
      SCOPED_TRACE(words.text);
      EXPECT_NEAR(text.Measure(words.text, style).x, words.characters * style.size, 0.5f);
      EXPECT_EQ(text.Measure(words.text, style), full->Measure(words.text, style));
    }
  }
}

TEST_F(FontCutTest, AnEmojiDoesNotOpenTheFullFace) {
  TtfTextRasterizer text(GameFonts(AssetRoot()));
  ExpectSameText(text, *full, "🔒 第二章");
  EXPECT_FALSE(text.Fonts().FullFaceLoaded());
}

TEST_F(FontCutTest, AMissingOrDamagedCutIsLoggedAndTheFullFacesDraw) {
  const fs::path cut = GameFonts(AssetRoot()).subsetRegular;
  const fs::path dir = fs::temp_directory_path() / ("font_cut_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream in(cut, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100000u);
  struct Case {
    std::string name;
    std::string contents;  // empty: no file at all
    std::string log;
  };
  const Case cases[] = {
      {"missing.otf", "", "cannot read the font"},
      {"one_byte.otf", " ", "is damaged"},
      {"noise.otf", std::string(4096, 'x'), "is damaged"},
      {"cut_short.otf", bytes.substr(0, bytes.size() / 2), "is damaged"},
      {"headless.otf", bytes.substr(1024), "is damaged"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir / c.name;
    if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
    FontFiles files;
    files.subsetRegular = path;
    files.subsetBold = path;
    LogCapture capture;
    TtfTextRasterizer text(files);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.log)) << c.name;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, path.string())) << c.name;
    EXPECT_FALSE(text.Fonts().UsesCut()) << c.name;
    ExpectSameText(text, *full, "侦探龘，找到了");
  }
  // Not a Simplified Chinese face: the emoji font named as the cut.
  FontFiles emoji;
  emoji.subsetRegular = emoji.emoji;
  LogCapture capture;
  TtfTextRasterizer text(emoji);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is damaged"));
  EXPECT_FALSE(text.Fonts().UsesCut());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
