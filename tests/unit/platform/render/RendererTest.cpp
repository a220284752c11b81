/*
 * Checks how a fixed canvas maps onto an output and which pixels the draws leave behind. The
 * viewport tests compare numbers alone, while the offscreen tests draw between BeginFrame and
 * EndFrame, fetch the frame with ReadPixels and compare chosen pixels within a tolerance. Canvas y
 * runs up but image rows run down, so in the 108 x 192 fixture a canvas height y lands on row 192
 * - y / 10. The fixture gives each of its tests a fresh renderer and a white texture.
 */
#include "platform/render/ImageFile.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace platform {
namespace {

struct Rgba {
  int r, g, b, a;
};

// Rows are packed with four bytes a pixel and row 0 on top: in an image 108 wide, pixel (1, 2)
// starts at byte (2 * 108 + 1) * 4 = 868. There is no range check, so callers must stay inside the
// image.
Rgba PixelAt(const PixelImage& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The tolerance applies to each channel separately and absorbs rounding in colour conversion and
// blending.
void ExpectPixel(const PixelImage& image, int x, int y, Rgba want, int tolerance = 2) {
  Rgba got = PixelAt(image, x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(got.a, want.a, tolerance) << "at " << x << "," << y;
}

// Sized up front: GCC 12 at -O3 misreads a growing insert here as an overflow.
PixelImage SolidImage(int width, int height, Rgba c) {
  const uint8_t pixel[4] = {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                            static_cast<uint8_t>(c.a)};
  // A negative product gives an empty pixel vector instead of a huge size. The product is taken in
  // int before the cast, so it has to fit one.
  PixelImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(std::max(width * height, 0)) * 4)};
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = pixel[i % 4];
  return image;
}

// The 100 unit margin on each side puts the quad's own edges outside the canvas, so whatever
// limits the visible area is the clip or the canvas, not the quad. Corners start at the lower left
// and run counter-clockwise in y-up canvas space.
void FillCanvas(Renderer& renderer, const Texture* texture, Color color) {
  Vec2 size = renderer.CanvasSize();
  const Vec2 corners[4] = {
      {-100, -100}, {size.x + 100, -100}, {size.x + 100, size.y + 100}, {-100, size.y + 100}};
  renderer.DrawQuad(texture, corners, {0, 0, 1, 1}, color);
}

TEST(ViewportTest, FitsTheCanvasAndLetterboxes) {
  struct Case {
    RendererSize output;
    float scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {{1080, 1920}, 1.0f, {0, 0}},              // exact
      {{540, 960}, 0.5f, {0, 0}},                // same shape, smaller
      {{1000, 1000}, 1000.0f / 1920, {218, 0}},  // bars left and right
      {{1080, 2400}, 1.0f, {0, 240}},            // taller phone: bars top and bottom
      {{2160, 1920}, 1.0f, {540, 0}},            // landscape desktop
  };
  // The smaller of the two axis ratios sets the scale and the leftover is halved. For 1000 x 1000
  // that is 1000 / 1920 = 0.5208, a picture 562.5 wide and bars of 218.75, which the table expects
  // cut to a whole 218.
  for (const Case& c : cases) {
    Viewport vp = Viewport::Fit({1080, 1920}, c.output);
    SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height);
    EXPECT_FLOAT_EQ(vp.scale, c.scale);
    EXPECT_EQ(vp.offset, c.offset);
    // The canvas's upper-left corner is the top-left of the picture area, y flips.
    EXPECT_EQ(vp.CanvasToPixel({0, 1920}), c.offset);
    Vec2 bottomRight = vp.CanvasToPixel({1080, 0});
    EXPECT_NEAR(bottomRight.x, c.offset.x + 1080 * c.scale, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.offset.y + 1920 * c.scale, 1e-3);
    Vec2 back = vp.PixelToCanvas(vp.CanvasToPixel({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

TEST(ViewportTest, RendererReportsItsMapping) {
  NullRenderer renderer({540, 1200});
  // 540 / 1080 gives 0.5, so the picture is 960 high and the remaining 240 pixels split into 120
  // above and below.
  Viewport vp = renderer.GetViewport();
  EXPECT_FLOAT_EQ(vp.scale, 0.5f);
  EXPECT_EQ(vp.offset, (Vec2{0, 120}));
}

class OffscreenTest : public testing::Test {
 protected:
  // 108 x 192 pixels for the 1080 x 1920 canvas: one pixel is 10 canvas units.
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer({108, 192});
  // Must stay declared after the renderer, since its initialiser uses it. White texels leave the
  // vertex colour unchanged, so tests can expect the tint itself.
  TextureRef white = renderer->CreateTexture(SolidImage(2, 2, {255, 255, 255, 255}));
};

TEST_F(OffscreenTest, BarsStayBlackAndCanvasTakesTheClearColour) {
  auto wide = CreateOffscreenRenderer({200, 192});  // 46 px bars each side
  ASSERT_TRUE(wide);
  // The clear is blue, so a clear that spread into the bars would show at x 10 and 190.
  wide->BeginFrame({0, 0, 1, 1});
  FillCanvas(*wide, nullptr, {1, 0, 0, 1});  // overshoots the canvas on purpose
  wide->EndFrame();
  PixelImage frame = wide->ReadPixels();
  ASSERT_EQ(frame.width, 200);
  ExpectPixel(frame, 10, 96, {0, 0, 0, 255});
  ExpectPixel(frame, 190, 96, {0, 0, 0, 255});
  ExpectPixel(frame, 100, 96, {255, 0, 0, 255});
}

TEST_F(OffscreenTest, ClipLimitsDrawingToTheCanvasRectangle) {
  renderer->BeginFrame(Color::Black());
  renderer->SetClip(Rect{100, 200, 300, 400});  // pixels x 10..40, y (from top) 132..172
  FillCanvas(*renderer, white.get(), {0, 1, 0, 1});
  // An empty clip has to differ from no clip: were it ignored, this red fill would cover the green
  // one.
  renderer->SetClip(Rect{500, 500, 0, 0});  // empty: hides everything
  FillCanvas(*renderer, white.get(), {1, 0, 0, 1});
  renderer->SetClip(std::nullopt);
  renderer->EndFrame();
  PixelImage frame = renderer->ReadPixels();
  // The samples sit on both sides of each clip edge: columns 10 and 39 are in, 9 and 40 out; rows
  // 132 and 171 are in, 131 and 172 out.
  ExpectPixel(frame, 25, 150, {0, 255, 0, 255});
  ExpectPixel(frame, 10, 132, {0, 255, 0, 255});
  ExpectPixel(frame, 39, 171, {0, 255, 0, 255});
  ExpectPixel(frame, 9, 150, {0, 0, 0, 255});
  ExpectPixel(frame, 40, 150, {0, 0, 0, 255});
  ExpectPixel(frame, 25, 131, {0, 0, 0, 255});
  ExpectPixel(frame, 25, 172, {0, 0, 0, 255});
  ExpectPixel(frame, 80, 20, {0, 0, 0, 255});
}

TEST_F(OffscreenTest, TextureIsTintedAndBlendedByVertexColour) {
  auto halfAlpha = renderer->CreateTexture(SolidImage(2, 2, {255, 255, 255, 128}));
  renderer->BeginFrame({0, 0, 1, 1});
  FillCanvas(*renderer, white.get(), {1, 0, 0, 0.5f});  // red at half alpha over blue
  renderer->EndFrame();
  // Half of 255 red is 127.5 and half of the blue stays, while the frame itself remains opaque.
  ExpectPixel(renderer->ReadPixels(), 54, 96, {128, 0, 127, 255}, 3);

  renderer->BeginFrame(Color::Black());
  FillCanvas(*renderer, halfAlpha.get(), {1, 1, 0, 1});  // texel alpha, yellow tint
  renderer->EndFrame();
  ExpectPixel(renderer->ReadPixels(), 54, 96, {128, 128, 0, 255}, 3);
}

// 8 x 8 pixels in four colour quadrants: red, green on top; blue, white below.
PixelImage Quadrants() {
  PixelImage image{8, 8, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool right = x >= 4, bottom = y >= 4;
      // Red is lit in the top-left and, as part of white, the bottom-right; green fills the right
      // half and blue the bottom half.
      uint8_t r = (!right && !bottom) || (right && bottom) ? 255 : 0;
      uint8_t g = (right && !bottom) || (right && bottom) ? 255 : 0;
      uint8_t b = bottom ? 255 : 0;
      image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    }
  }
  return image;
}

TEST_F(OffscreenTest, UvRectangleIsU0V0U1V1WithVDown) {
  auto texture = renderer->CreateTexture(Quadrants());
  renderer->BeginFrame(Color::Black());
  FillCanvas(*renderer, texture.get(), Color::White());  // overshoots: quadrants stretch a little
  renderer->EndFrame();
  PixelImage whole = renderer->ReadPixels();
  ExpectPixel(whole, 20, 40, {255, 0, 0, 255}, 8);  // image top-left at the canvas top-left
  ExpectPixel(whole, 88, 40, {0, 255, 0, 255}, 8);
  ExpectPixel(whole, 20, 150, {0, 0, 255, 255}, 8);
  ExpectPixel(whole, 88, 150, {255, 255, 255, 255}, 8);

  const Vec2 canvas[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
  const struct {
    // Holds u0, v0, u1, v1, unlike the clip rectangle, which holds a position and a size.
    Rect uv;
    Rgba colour;
  } cases[] = {
      {{0.5f, 0, 1, 0.5f}, {0, 255, 0, 255}},      // top-right quadrant only
      {{0, 0.5f, 0.5f, 1}, {0, 0, 255, 255}},      // bottom-left
      {{0.5f, 0.5f, 1, 1}, {255, 255, 255, 255}},  // bottom-right
  };
  for (const auto& c : cases) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(texture.get(), canvas, c.uv, Color::White());
    renderer->EndFrame();
    PixelImage frame = renderer->ReadPixels();
    // Four texels span 108 pixels, 27 each, so pixel 10 is within half a texel of the edge. A
    // filter reaching into the next quadrant would mix in about 11 percent of it, some 28 levels,
    // well past the tolerance of 8.
    for (auto [x, y] : {std::pair{10, 10}, {98, 10}, {54, 96}, {10, 182}, {98, 182}})
      ExpectPixel(frame, x, y, c.colour, 8);
  }
}

// A mesh of quads (a sliced panel's nine cells) whose edges fall between
// pixels: it is drawn as whole copies, and neighbours must meet with no gap
// and no overlap, however the edges round.
TEST_F(OffscreenTest, QuadsOfAMeshMeetWithoutAGap) {
  const float xs[4] = {123, 158, 742, 777}, ys[4] = {213, 251, 1547, 1589};  // 12.3, 15.8, ... pixels
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Each cell brings its own four vertices, so neighbours share positions but not indices.
      const int base = static_cast<int>(vertices.size());
      for (auto [x, y] : {std::pair{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}})
        vertices.push_back({{xs[x], ys[y]}, {1, 1, 1, 0.5f}, {x / 3.0f, 1 - y / 3.0f}});
      for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
  }
  renderer->BeginFrame(Color::Black());
  renderer->DrawTriangles(white.get(), vertices, indices);
  renderer->EndFrame();
  PixelImage frame = renderer->ReadPixels();
  // Half-white where one cell covers a pixel, brighter where two overlap, black in a gap.
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 108; ++x) {
      // The outer edges 12.3 and 77.7 cover columns 12 to 77. Canvas heights 15.89 and 2.13 tens
      // of pixels up, that is 158.9 and 21.3, become rows 33 to 170 once y is flipped.
      const bool inside = x >= 12 && x < 78 && y >= 192 - 159 && y < 192 - 21;
      const Rgba got = PixelAt(frame, x, y);
      // A doubly covered pixel would reach about 191 and a gap 0, both far from 128. The assert
      // stops at the first bad pixel instead of reporting thousands.
      ASSERT_NEAR(got.r, inside ? 128 : 0, 3) << "at " << x << "," << y;
    }
  }
}

TEST_F(OffscreenTest, SavePngWritesAReadablePicture) {
  renderer->BeginFrame({0.2f, 0.4f, 0.6f, 1});
  renderer->EndFrame();
  auto path = std::filesystem::path(testing::TempDir()) / "offscreen_frame.png";
  ASSERT_TRUE(renderer->SavePng(path));
  PixelImage back = ImageFile::Load(path);
  ASSERT_EQ(back.width, 108);
  ASSERT_EQ(back.height, 192);
  // The clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
  ExpectPixel(back, 50, 50, {51, 102, 153, 255});
  std::filesystem::remove(path);
}

TEST_F(OffscreenTest, BadInputIsRefusedWithoutCrashing) {
  EXPECT_EQ(CreateOffscreenRenderer({0, 100}), nullptr);
  EXPECT_EQ(renderer->CreateTexture(PixelImage{}), nullptr);
  NullRenderer other;
  auto foreign = other.CreateTexture(SolidImage(1, 1, {255, 255, 255, 255}));
  renderer->BeginFrame(Color::Black());
  FillCanvas(*renderer, foreign.get(), Color::White());  // skipped with a warning
  const Vertex loose[3] = {};
  // Index 7 lies past the three vertices, so the draw must leave the frame black.
  const int outOfRange[3] = {0, 1, 7};
  renderer->DrawTriangles(nullptr, loose, outOfRange);
  renderer->EndFrame();
  ExpectPixel(renderer->ReadPixels(), 54, 96, {0, 0, 0, 255});
}

TEST(TextureLifetimeTest, TextureMayOutliveItsRenderer) {
  // Declared outside the block so that it still holds the texture after the renderer is gone.
  TextureRef texture;
  {
    auto renderer = CreateOffscreenRenderer({8, 8});
    texture = renderer->CreateTexture(SolidImage(3, 4, {1, 2, 3, 4}));
  }
  EXPECT_EQ(texture->Width(), 3);
  texture.reset();  // must not touch the destroyed renderer
}

}  // namespace
}  // namespace platform
