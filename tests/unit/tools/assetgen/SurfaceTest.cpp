/*
 * Paints a gradient with cairo, saves it as a PNG, loads that file back and compares it byte for
 * byte with the image taken directly from the same surface.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Surface.h"
#include "platform/render/ImageFile.h"

namespace assetgen {
namespace {

// Half-transparent colours are where premultiplied and straight pixels differ.
TEST(SurfaceTest, ImageHoldsThePixelsOfItsPng) {
  Surface s(64, 32);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 64, 0);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0.7, 0.0);
  // Alpha climbs from 0 through 0.33 to 1, so the columns pass through many partial values, where
  // the two ways of undoing premultiplication could round differently.
  cairo_pattern_add_color_stop_rgba(ramp, 0.5, 0.3, 0.9, 0.1, 0.33);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.05, 0.4, 1, 1.0);
  cairo_set_source(s.Cr(), ramp);
  cairo_paint(s.Cr());
  cairo_pattern_destroy(ramp);

  std::string png = (std::filesystem::path(testing::TempDir()) / "surface_ramp.png").string();
  ASSERT_TRUE(s.WritePng(png));
  platform::PixelImage fromPng = platform::ImageFile::Load(png);
  platform::PixelImage image = s.ToImage();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 32);
  EXPECT_TRUE(image.rgba == fromPng.rgba) << "the packed twin must show what the PNG shows";
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace assetgen
