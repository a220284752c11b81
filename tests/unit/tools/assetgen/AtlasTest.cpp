/*
 * Follows generated sprites through the atlas tools: Pack assigns places, Compose copies pixels
 * into them, and Describe writes the JSON that platform::SpriteAtlas must be able to read back.
 * Sprites hold pointers to their surfaces, so the images have to outlive both packing and
 * composing. The icon test stands apart and measures how much of its square each icon covers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AtlasPacker.h"
#include "IconPainter.h"
#include "UiSpriteGenerator.h"
#include "platform/assets/SpriteAtlas.h"

namespace assetgen {
namespace {

Surface Filled(int w, int h, double red) {
  Surface s(w, h);
  cairo_set_source_rgb(s.Cr(), red, 0.5, 0.25);
  cairo_paint(s.Cr());
  return s;
}

// Treats boxes as half-open, so touching edges do not overlap: x 0 with width 10 next to x 10
// gives 10 < 10, which is false.
bool Overlap(const AtlasPlace& a, const AtlasPlace& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AtlasPackerTest, PlacesEverySpriteOnceWithoutOverlapAndCopiesItsPixels) {
  std::vector<Surface> images;
  const int sizes[][2] = {{300, 40}, {64, 64}, {64, 200}, {900, 30}, {120, 120}, {1100, 50}, {10, 10}};
  for (int i = 0; i < 7; ++i) images.push_back(Filled(sizes[i][0], sizes[i][1], i / 10.0));
  std::vector<AtlasSprite> sprites;
  // Pointers are taken only after images is full; another push_back could reallocate the vector
  // and leave them dangling. Sprite 4 gets a border of 40, the others 0.
  for (int i = 0; i < 7; ++i) sprites.push_back({"s" + std::to_string(i), &images[i], i == 4 ? 40 : 0});
  sprites.push_back({"s1", &images[0], 0});  // a repeated name keeps the first

  AtlasLayout layout = AtlasPacker::Pack(sprites, 512);
  ASSERT_EQ(layout.places.size(), 7u);
  EXPECT_GE(layout.width, 1100 + 2 * AtlasPacker::kPadding) << "a sprite wider than a shelf widens the atlas";
  Surface atlas = AtlasPacker::Compose(layout, sprites);
  for (size_t i = 0; i < layout.places.size(); ++i) {
    const AtlasPlace& p = layout.places[i];
    EXPECT_EQ(p.name, "s" + std::to_string(i)) << "places keep the order they were given";
    EXPECT_EQ(p.width, images[i].Width());
    EXPECT_EQ(p.height, images[i].Height());
    EXPECT_GE(p.x, AtlasPacker::kPadding);
    EXPECT_LE(p.x + p.width, layout.width);
    EXPECT_LE(p.y + p.height, layout.height);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(p, layout.places[j])) << p.name << " " << j;
    // Each image is one flat colour with its own red value, so comparing two opposite corners
    // shows both that the right image was copied and that it reaches across its place.
    EXPECT_EQ(atlas.At(p.x, p.y), images[i].At(0, 0)) << p.name;
    EXPECT_EQ(atlas.At(p.x + p.width - 1, p.y + p.height - 1), images[i].At(0, 0)) << p.name;
  }
  AtlasLayout again = AtlasPacker::Pack(sprites, 512);
  EXPECT_EQ(AtlasPacker::Describe(again, "a.png"), AtlasPacker::Describe(layout, "a.png"));
}

TEST(AtlasPackerTest, TheGameReadsTheDescriptionWithItsBorders) {
  Surface panel =
      UiSpriteGenerator::Make({{"name", "panel"}, {"kind", "panel"}, {"width", 96}, {"height", 96}});
  Surface gear(192, 192);
  ASSERT_TRUE(IconPainter::Draw(gear.Cr(), "clue_gear", 192));
  std::vector<AtlasSprite> sprites = {{"panel", &panel, 32}, {"clue_gear", &gear, 0}};
  AtlasLayout layout = AtlasPacker::Pack(sprites);
  std::string text = AtlasPacker::Describe(layout, "AtlasPublic.png").dump();

  auto parsed = platform::SpriteAtlas::Parse(text, "AtlasPublic");
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed.value->image, "AtlasPublic.png");
  ASSERT_EQ(parsed.value->sprites.size(), 2u);
  const auto& p = parsed.value->sprites[0];
  EXPECT_EQ(p.name, "panel");
  EXPECT_EQ(p.x, layout.places[0].x);
  EXPECT_EQ(p.width, 96);
  EXPECT_EQ(p.border, (platform::SpriteBorder{32, 32, 32, 32}));
  EXPECT_FALSE(parsed.value->sprites[1].border.Any());
}

TEST(IconPainterTest, EveryIconDrawsSomethingInsideItsSquareAndUnknownNamesAreRefused) {
  for (const std::string& name : IconPainter::Names()) {
    Surface s(96, 96);
    ASSERT_TRUE(IconPainter::Draw(s.Cr(), name, 96));
    // Cairo may hold back drawing, so the surface must be flushed before its pixels are read
    // directly.
    cairo_surface_flush(s.Get());
    int opaque = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) opaque += (s.At(x, y) >> 24) > 200;
    // Of 9216 pixels, more than 921 and fewer than 8294 must have an alpha above 200.
    EXPECT_GT(opaque, 96 * 96 / 10) << name;
    EXPECT_LT(opaque, 96 * 96 * 9 / 10) << name << " should stand free, not fill its square";
  }
  Surface s(32, 32);
  EXPECT_FALSE(IconPainter::Draw(s.Cr(), "clue_unknown", 32));
}

}  // namespace
}  // namespace assetgen
