/*
 * Draws simple shapes, runs HandStyle::Apply on them in place and reads pixels back to judge
 * outline, lighting and tone count. The disc is drawn smaller by Inset because the outline needs
 * that room inside the unchanged surface size.
 */
#include <gtest/gtest.h>

#include <set>

#include "HandStyle.h"

namespace assetgen {
namespace {

int Alpha(uint32_t p) {
  return static_cast<int>(p >> 24);
}
// Weights red, green and blue 3:6:1 in integers, giving 0 to 255; pure green gives 1530 / 10 =
// 153.
int Luma(uint32_t p) {
  return (static_cast<int>((p >> 16) & 255) * 3 + static_cast<int>((p >> 8) & 255) * 6 +
          static_cast<int>(p & 255)) /
         10;
}

TEST(HandStyleTest, OutlinesInsideTheBoxAndLightsTheSideFacingTheLight) {
  SceneLight light;  // from the upper left
  Surface disc(64, 64);
  const int inset = HandStyle::Inset(light, 64, 64);
  cairo_set_source_rgb(disc.Cr(), 0.8, 0.8, 0.8);
  cairo_arc(disc.Cr(), 32, 32, 32 - inset, 0, 6.3);
  cairo_fill(disc.Cr());
  HandStyle::Apply(disc, light);

  ASSERT_EQ(disc.Width(), 64);
  EXPECT_GT(Alpha(disc.At(32, 0)), 240) << "the outline fills the inset at the top";
  EXPECT_LT(Luma(disc.At(32, 0)), 70) << "in ink";
  EXPECT_EQ(Alpha(disc.At(1, 1)), 0) << "the corner stays clear";
  // Both points are 12 pixels from the centre in x and y, so only their side differs.
  EXPECT_GT(Luma(disc.At(20, 20)), Luma(disc.At(44, 44)) + 20) << "lit side against the far side";
}

TEST(HandStyleTest, GathersASmoothRampIntoFewerTones) {
  Surface ramp(200, 40);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 200, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.3, 0.5);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.8, 0.6);
  cairo_set_source(ramp.Cr(), p);
  cairo_paint(ramp.Cr());
  cairo_pattern_destroy(p);
  auto tones = [](const Surface& s) {
    std::set<int> seen;
    for (int x = 10; x < 190; ++x) seen.insert(Luma(s.At(x, 20)));
    return seen.size();
  };
  const size_t before = tones(ramp);
  SceneLight light;
  light.dirX = 0;
  light.dirY = -1;  // straight above: no change along the row
  HandStyle::Apply(ramp, light);
  // With 100 tones before, fewer than 75 may remain.
  EXPECT_LT(tones(ramp), before * 3 / 4);
}

}  // namespace
}  // namespace assetgen
