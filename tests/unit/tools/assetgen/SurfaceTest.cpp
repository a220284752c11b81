/*
 * Writes cairo surfaces to PNG and checks what goes with them: the in-memory image, the packed
 * file and the half-size twin. One test reads a PNG back and compares it byte for byte with
 * ToImage; the other names a scratch root, writes pictures of several sizes under it and reads the
 * twin back through ReadPacked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Surface.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PackedImage.h"

#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

// Half-transparent colours are where premultiplied and straight pixels differ.
TEST(SurfaceTest, ImageHoldsThePixelsOfItsPng) {
  Surface s(64, 32);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 64, 0);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0.7, 0.0);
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

platform::PixelImage ReadPacked(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this a variable; without them it would be
  // parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return platform::PackedImage::Decode(bytes);
}

// Large single pictures get a half-size twin beside the packed one; odd or
// small pictures and atlases do not. The twin averages premultiplied pixels,
// so a red picture's edge against transparency stays red, not dark.
TEST(SurfaceTest, LargePicturesGetAHalfSizeTwin) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / "surface_twins";
  // A twin left by an earlier run would upset the existence checks below, so the root is emptied
  // first and then named to Surface before the first WritePng.
  fs::remove_all(root);
  Surface::PackPicturesUnder(root.string());
  struct Case {
    std::string file;
    int width, height;
    bool twin;
  } cases[] = {{"Textures/wide.png", 1024, 512, true},
               {"Textures/odd.png", 1023, 512, false},
               {"Textures/small.png", 100, 64, false},
               {"Atlas/sheet.png", 1024, 512, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Surface s(c.width, c.height);
    cairo_set_source_rgba(s.Cr(), 1, 0, 0, 1);
    cairo_rectangle(s.Cr(), 0, 0, 513, c.height);  // an odd edge, halfway through a twin's pixel
    cairo_fill(s.Cr());
    const fs::path png = root / c.file;
    ASSERT_TRUE(s.WritePng(png.string()));
    EXPECT_TRUE(fs::exists(platform::PackedImage::PackedName(png.string())));
    const fs::path half = platform::PackedImage::HalfName(png.string());
    ASSERT_EQ(fs::exists(half), c.twin);
    if (!c.twin) continue;
    platform::PixelImage twin = ReadPacked(half);
    ASSERT_EQ(twin.width, c.width / 2);
    ASSERT_EQ(twin.height, c.height / 2);
    // Pixel 256 of the twin averages source columns 512, still red, and 513, already clear, so its
    // alpha is near 128. Pixels 100 and 300 come from columns 200 to 201 and 600 to 601, well to
    // either side. The indices step four bytes per pixel along the first row.
    const uint8_t* inside = &twin.rgba[4 * 100];
    const uint8_t* edge = &twin.rgba[4 * 256];
    const uint8_t* outside = &twin.rgba[4 * 300];
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[3], 255);
    EXPECT_GT(edge[3], 64);
    EXPECT_LT(edge[3], 192);
    EXPECT_GE(edge[0], 250) << "a straight red, not darkened by the transparent side";
    EXPECT_EQ(outside[3], 0);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace assetgen
