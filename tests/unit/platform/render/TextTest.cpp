/*
 * Checks the text path from bytes to cached textures: UTF-8 decoding, line breaking over code
 * points, measuring and rasterizing, then reuse of the result by key. Exact sizes are asserted
 * against the fake rasterizer, whose fixed metrics can be worked out by hand, while the tests on
 * real fonts rely on ratios and tolerances. Image checks read four bytes per pixel, row after row,
 * with alpha in the fourth.
 */
#include "platform/core/Log.h"
#include "platform/render/LruCache.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// Every code point counts as one unit wide, so the wrap value reads as characters per line. Line
// bounds are indexes into the decoded text, not byte offsets, which is why the slice is cut from
// the code points and only then encoded back.
std::vector<std::string> BreakWithUnitAdvance(const std::string& text, float wrap) {
  std::u32string points = Utf8::Decode(text);
  std::vector<std::string> out;
  for (const TextLine& line : TextLayout::BreakLines(
           points, [](char32_t) { return 1.0f; }, wrap)) {
    out.push_back(Utf8::Encode(std::u32string_view(points).substr(line.begin, line.end - line.begin)));
  }
  return out;
}

TEST(TextLayoutTest, BreaksLinesByTheRulesOfChineseAndLatinText) {
  struct Case {
    std::string text;
    float wrap;
    std::vector<std::string> lines;
  };
  // A wrap of 0 turns wrapping off and leaves just the newlines to break. At a wrap of 3, 你好「
  // would fit exactly, but the mark moves down to join 侦; 「侦探 would fit too, but 」 would then
  // start a line, so 探 goes down with it.
  const Case cases[] = {
      {"你好侦探", 0, {"你好侦探"}},
      {"你好侦探先生", 2, {"你好", "侦探", "先生"}},
      {"你好，侦探", 2, {"你", "好，", "侦探"}},            // a comma never starts a line
      {"你好「侦探」", 3, {"你好", "「侦", "探」"}},        // an opening mark never ends one
      {"ab cd", 3, {"ab", "cd"}},                           // the space hangs
      {"abcdef", 4, {"abcd", "ef"}},                        // a word longer than the line
      {"找到3处mistakes", 4, {"找到3处", "mist", "akes"}},  // a word moves down whole, then splits
      {"第一行\n\n第三行", 0, {"第一行", "", "第三行"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakWithUnitAdvance(c.text, c.wrap), c.lines) << c.text << " / " << c.wrap;
  }
}

TEST(Utf8Test, RoundTripsAndReplacesMalformedBytes) {
  std::string text = "侦探 A😀";
  EXPECT_EQ(Utf8::Decode(text), U"侦探 A😀");
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
  // The literal is split because a hex escape swallows every hex digit after it, and b is one. The
  // sequence begun by E4 lacks its third byte, and each of the two bytes present yields its own
  // replacement character.
  EXPECT_EQ(Utf8::Decode("a\xFF"
                         "b\xE4\xBD"),
            U"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(Utf8::Decode("\xC0\x80"), U"\uFFFD\uFFFD");  // overlong NUL
}

TEST(FakeTextRasterizerTest, HasFixedWidthMetricsAndWraps) {
  auto text = CreateFakeTextRasterizer();
  TextStyle style;
  style.size = 40;
  EXPECT_EQ(text->Measure("侦探", style), (Vec2{48, 50}));
  style.wrapWidth = 100;  // four characters per line
  // Four characters take 96 of the 100 units and a fifth would need 120, so nine characters make
  // lines of 4, 4 and 1: 96 wide and 3 * 50 high.
  EXPECT_EQ(text->Measure("一二三四五六七八九", style), (Vec2{96, 150}));
  PixelImage pixels = text->Rasterize("侦探", style, 0.5f);
  EXPECT_EQ(pixels.width, 24);
  EXPECT_EQ(pixels.height, 25);
  EXPECT_TRUE(text->Rasterize("", style, 1).Empty());
}

class FontTextTest : public testing::Test {
 protected:
  // One rasterizer serves the whole suite. release() hands ownership to the raw static pointer, so
  // the teardown has to delete it.
  static void SetUpTestSuite() { text = CreateTextRasterizer().release(); }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }
  static int InkRows(const PixelImage& image, float minAlpha = 128) {
    int rows = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] >= minAlpha) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  }
  static inline TextRasterizer* text = nullptr;
};

TEST_F(FontTextTest, WrapsChineseAtTheWidthWhateverTheScale) {
  TextStyle style;
  style.size = 36;
  float oneLine = text->Measure("侦", style).y;
  Vec2 single = text->Measure("雾港侦探社", style);
  EXPECT_NEAR(single.x, 5 * 36, 1);  // ideographs are one em wide
  EXPECT_NEAR(single.y, oneLine, 0.01);

  // The spare unit over five ems absorbs rounding in the advances. The nineteen characters then
  // fall into lines of 5, 5, 5 and 4, with the comma fifth on its line, so no punctuation rule
  // shifts a break.
  style.wrapWidth = 5 * 36 + 1;
  const std::string twenty = "清晨的雾还没有散去，码头上传来了汽笛声";
  Vec2 wrapped = text->Measure(twenty, style);
  // The step between lines may differ from the height of a single line, so it is taken as what a
  // second line adds. The line count is then one plus the remaining height divided by that step.
  float skip = text->Measure("侦\n探", style).y - oneLine;
  EXPECT_GT(skip, 0);
  EXPECT_NEAR((wrapped.y - oneLine) / skip + 1, 4, 0.01);
  EXPECT_LE(wrapped.x, style.wrapWidth);

  // The breaks must stay where Measure put them at each scale; one line more or less would change
  // the height by far more than this tolerance.
  for (float scale : {0.37f, 1.0f, 2.5f}) {
    PixelImage pixels = text->Rasterize(twenty, style, scale);
    EXPECT_NEAR(pixels.height, wrapped.y * scale, 2 + scale) << scale;
    EXPECT_NEAR(pixels.width, wrapped.x * scale, 2 + scale) << scale;
  }
}

TEST_F(FontTextTest, DrawsInTheStyleColourWithAnOutlineUnderneath) {
  TextStyle style;
  style.size = 48;
  style.color = {1, 1, 1, 1};
  style.outlineWidth = 2;
  style.outlineColor = {1, 0, 0, 1};
  PixelImage pixels = text->Rasterize("口", style, 1);
  PixelImage plain = text->Rasterize("口", TextStyle{.size = 48}, 1);
  EXPECT_EQ(pixels.width, plain.width + 4);  // padded by the outline on each side
  int white = 0, red = 0;
  for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
    const uint8_t* p = &pixels.rgba[i];
    // Edge pixels are partly transparent, so only nearly opaque ones are sorted into fill and
    // outline.
    if (p[3] < 250) continue;
    if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
    if (p[0] > 240 && p[1] < 15 && p[2] < 15) ++red;
  }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 50);
}

TEST_F(FontTextTest, AlignsEachLine) {
  TextStyle style;
  style.size = 40;
  // Scans column by column, so the first hit is the leftmost ink at or below fromRow; -1 means
  // there is none.
  auto firstInkColumn = [](const PixelImage& image, int fromRow) {
    for (int x = 0; x < image.width; ++x)
      for (int y = fromRow; y < image.height; ++y)
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 128) return x;
    return -1;
  };
  // At scale 1 the height of one line is also the row where the second begins, which keeps the
  // wider first line out of the scan.
  int lastLineTop = static_cast<int>(text->Measure("侦", style).y * 1.0f);
  const std::string text2 = "一二三四\n口";  // the second line is a quarter of the first
  int left = -1, centre = -1, right = -1;
  for (auto [align, out] :
       {std::pair{TextAlign::Left, &left}, {TextAlign::Center, &centre}, {TextAlign::Right, &right}}) {
    style.align = align;
    *out = firstInkColumn(text->Rasterize(text2, style, 1), lastLineTop);
  }
  EXPECT_LT(left, 10);
  // The first line is 4 * 40 = 160 wide and the second 40, leaving 120 free: half of it goes
  // before a centred line, all of it before a right-aligned one. Measuring from left cancels the
  // blank margin inside the glyph.
  EXPECT_NEAR(centre, 60 + left, 3);
  EXPECT_NEAR(right, 120 + left, 3);
}

TEST_F(FontTextTest, EmojiComeFromTheColourFont) {
  TextStyle style;
  style.size = 48;
  Vec2 size = text->Measure("好😀", style);
  EXPECT_GT(size.x, 48 * 2);
  PixelImage pixels = text->Rasterize("好😀", style, 1);
  int yellow = 0;
  for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
    const uint8_t* p = &pixels.rgba[i];
    if (p[3] > 200 && p[0] > 200 && p[1] > 150 && p[2] < 100) ++yellow;
  }
  EXPECT_GT(yellow, 100);
}

// The shipped game has no bold face: its bold text is the regular face emboldened,
// heavier than the regular text and never the bold file's.
TEST(FontFallbackTest, EmboldenedRegularDrawsTheBoldText) {
  // The capture has to exist before the rasterizer is created, since a warning about fonts would
  // be logged during creation.
  LogCapture capture;
  FontFiles files;
  files.bold = "/nonexistent/b.ttc";
  files.emboldenRegular = true;
  auto text = CreateTextRasterizer(files);
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "no bold face"));
  auto ink = [&](bool bold) {
    TextStyle style{.size = 40};
    style.bold = bold;
    PixelImage pixels = text->Rasterize("侦探社", style, 1);
    int covered = 0;
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) covered += pixels.rgba[i] >= 128;
    return covered;
  };
  // Were the bold text drawn with the plain regular face, both counts would be equal and the 15%
  // margin would not be met.
  EXPECT_GT(ink(true), ink(false) * 1.15);
}

TEST(FontFallbackTest, MissingFontsKeepLayoutGoingWithBlankPixels) {
  LogCapture capture;
  FontFiles missing;
  missing.regular = "/nonexistent/a.ttc";
  missing.bold = "/nonexistent/b.ttc";
  missing.emoji = "/nonexistent/c.ttf";
  auto text = CreateTextRasterizer(missing);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/a.ttc"));
  TextStyle style;
  style.size = 40;
  EXPECT_NEAR(text->Measure("侦探", style).x, 48, 0.01);
  PixelImage pixels = text->Rasterize("侦探", style, 1);
  EXPECT_FALSE(pixels.Empty());
  // ASSERT stops at the first byte that is not zero instead of reporting a failure for each one.
  for (uint8_t byte : pixels.rgba) ASSERT_EQ(byte, 0);
}

TEST(TextTextureCacheTest, ReusesByKeyAndEvictsByBytes) {
  NullRenderer renderer;
  auto text = CreateFakeTextRasterizer();
  TextStyle style;
  style.size = 40;                                           // "侦探" at scale 1: 48 x 50 px
  TextTextureCache cache(renderer, *text, 48 * 50 * 4 * 2);  // room for two
  TextTexture first = cache.Get("侦探", style, 1);
  ASSERT_TRUE(first.texture);
  EXPECT_EQ(first.width, 48);
  EXPECT_EQ(cache.Get("侦探", style, 1).texture, first.texture);
  TextStyle bold = style;
  bold.bold = true;
  // Boldness is part of the key. This second entry of 9,600 bytes fills the budget of 19,200
  // exactly, so nothing is evicted yet.
  EXPECT_NE(cache.Get("侦探", bold, 1).texture, first.texture);
  EXPECT_NE(cache.Get("侦探", style, 2).texture, first.texture);  // over budget: the oldest goes
  // The scale 2 texture takes 96 * 100 * 4 = 38,400 bytes, more than the whole budget, and is
  // still handed out. The bound therefore allows the budget plus the newest entry.
  EXPECT_LE(cache.Bytes(), 48u * 50 * 4 * 2 + 96u * 100 * 4);
  // Holding first keeps its address from being reused, so a different pointer proves that the text
  // was rasterized again.
  EXPECT_NE(cache.Get("侦探", style, 1).texture, first.texture);
  EXPECT_EQ(first.texture->Width(), 48);  // a held texture survives eviction
  EXPECT_FALSE(cache.Get("", style, 1).texture);
}

// A megabyte name once asked for a 127 x 2,526,139 texture.
TEST(TextTextureCacheTest, NoTextMakesATextureBeyondWhatAGpuTakes) {
  NullRenderer renderer;
  auto text = CreateFakeTextRasterizer();
  TextStyle wrapped;
  wrapped.size = 40;
  // Five 24-unit characters fit on a line, so the first name would need 209,716 lines, over ten
  // million units high.
  wrapped.wrapWidth = 120;
  TextTextureCache cache(renderer, *text, 64u << 20);
  const std::string names[] = {std::string(1 << 20, 'x'), std::string(1 << 18, 'x') + "侦探"};
  for (const std::string& name : names) {
    TextTexture made = cache.Get(name, wrapped, 1);
    ASSERT_TRUE(made.texture);
    EXPECT_LE(made.width, TextTextureCache::kMaxTextureSide);
    EXPECT_LE(made.height, TextTextureCache::kMaxTextureSide);
  }
  TextStyle oneLine;
  oneLine.size = 40;
  // Without wrapping it is the width that runs away: 1,048,576 characters * 24 * 2 would be over
  // fifty million pixels.
  EXPECT_LE(cache.Get(names[0], oneLine, 2).width, TextTextureCache::kMaxTextureSide);
}

TEST(LruCacheTest, ForgetsTheLeastRecentlyUsed) {
  LruCache<int, int> cache(2);
  cache.Put(1, 10);
  cache.Put(2, 20);
  // This read makes 1 the more recently used entry, so adding 3 to the full cache pushes out 2.
  ASSERT_NE(cache.Get(1), nullptr);
  cache.Put(3, 30);
  EXPECT_EQ(cache.Get(2), nullptr);
  EXPECT_EQ(*cache.Get(1), 10);
  EXPECT_EQ(*cache.Get(3), 30);
  cache.Put(3, 31);  // replacing does not grow it
  EXPECT_EQ(cache.Size(), 2u);
}

}  // namespace
}  // namespace platform
