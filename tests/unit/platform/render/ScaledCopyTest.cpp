// Scaled pictures in the offscreen renderer: computed window by window, and
// pixel for pixel what SDL's own software renderer draws for the same copies.
#include "platform/render/LinearStretch.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlSurface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

namespace platform {
namespace {

// Pixels that differ from one to the next in every channel, alpha included.
PixelImage Noise(int width, int height, uint32_t seed) {
  // A fixed seed repeats the same picture on each run, so a reported mismatch can be reproduced.
  // The cast keeps the low eight bits of each draw.
  std::mt19937 random(seed);
  PixelImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (uint8_t& byte : image.rgba) byte = static_cast<uint8_t>(random());
  return image;
}

// The first differing pixel of two frames of one size, or nullopt.
std::optional<std::pair<int, int>> FirstDifference(const PixelImage& a, const PixelImage& b) {
  // Scans row by row from the top, so the result is the topmost difference, then the leftmost.
  // Only the size of the first frame bounds the loops; the second must be at least as large.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (std::memcmp(&a.rgba[(static_cast<size_t>(y) * a.width + x) * 4],
                      &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4], 4) != 0)
        return std::pair(x, y);
  return std::nullopt;
}

// SDL stretches the whole picture once, then LinearStretch computes windows of the same result.
// Bytes must be equal with no tolerance, so a window may not depend on where it starts or how
// large it is.
TEST(LinearStretchTest, AnyWindowEqualsThatPartOfSdlsWholeStretch) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  const Case cases[] = {
      {64, 48, 300, 170},  // zoomed in
      {200, 120, 37, 23},  // shrunk
      {50, 50, 25, 100},   // half across, twice down
      {1, 9, 40, 30},      // one column
      {9, 1, 30, 40},      // one row
      {2, 2, 2, 7},        // one axis unchanged
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth << "x"
                                    << c.toHeight);
    PixelImage picture = Noise(c.fromWidth, c.fromHeight, 3);
    SurfacePtr from = SdlSurface::FromImage(picture);
    SurfacePtr whole = SdlSurface::CreateRgba(c.toWidth, c.toHeight);
    ASSERT_EQ(SDL_SoftStretchLinear(from.get(), nullptr, whole.get(), nullptr), 0) << SDL_GetError();
    PixelImage expected = SdlSurface::ToImage(whole.get());

    const StretchSource source{picture.rgba.data(), static_cast<size_t>(c.fromWidth) * 4, c.fromWidth,
                               c.fromHeight};
    for (int trial = 0; trial < 6; ++trial) {
      // Trial 0 keeps this full window; the later ones pick random parts.
      StretchWindow window{0, 0, c.toWidth, c.toHeight};
      if (trial > 0) {
        window.x = static_cast<int>(random() % c.toWidth);
        window.y = static_cast<int>(random() % c.toHeight);
        // The size is drawn from what remains past the origin, so it is at least 1 and never
        // leaves the result: with a width of 25 and x at 20, it lies between 1 and 5.
        window.width = 1 + static_cast<int>(random() % (c.toWidth - window.x));
        window.height = 1 + static_cast<int>(random() % (c.toHeight - window.y));
      }
      // Eight spare bytes follow the packed rows. They keep their 0xEE filler unless a write runs
      // on past the window, and the last of them is checked below.
      std::vector<uint8_t> out(static_cast<size_t>(window.width) * window.height * 4 + 8, 0xEE);
      LinearStretch(source, c.toWidth, c.toHeight, window, out.data(), static_cast<size_t>(window.width) * 4);
      // The two buffers have different strides: output rows are as wide as the window, expected
      // rows as wide as the whole result. With a result 25 wide and a window at (3, 2), its row 1
      // is compared from byte ((2 + 1) * 25 + 3) * 4 = 312.
      for (int y = 0; y < window.height; ++y)
        ASSERT_EQ(std::memcmp(&out[static_cast<size_t>(y) * window.width * 4],
                              &expected.rgba[(static_cast<size_t>(window.y + y) * c.toWidth + window.x) * 4],
                              static_cast<size_t>(window.width) * 4),
                  0)
            << "row " << y << " of the window at " << window.x << "," << window.y;
      EXPECT_EQ(out.back(), 0xEE) << "nothing is written past the window";
    }
  }
  // A window outside the result writes nothing.
  PixelImage picture = Noise(4, 4, 1);
  std::vector<uint8_t> out(64, 0xEE);
  // The window starts inside the 4 x 4 result but ends at 5 on both axes. It is refused as a
  // whole, not trimmed to the 2 x 2 part that would fit.
  LinearStretch({picture.rgba.data(), 16, 4, 4}, 4, 4, {2, 2, 3, 3}, out.data(), 16);
  EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE));
}

// The same copies through SDL's software renderer: what the offscreen
// renderer drew before it scaled pictures itself.
class ReferenceRenderer {
 public:
  ReferenceRenderer(int width, int height)
      : surface_(SdlSurface::CreateRgba(width, height)), renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
  // Textures go before the renderer, because SDL_DestroyRenderer also frees the textures that
  // belong to it. The surface is released last, as a member, after this body has run.
  ~ReferenceRenderer() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
  }

  // The returned pointer stays owned by this object and is valid until its destruction.
  SDL_Texture* Texture(const PixelImage& image) {
    // The borrowed surface is needed only during creation, since SDL copies its pixels into the
    // texture.
    SurfacePtr from = SdlSurface::Borrow(image);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, from.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Linear scaling has to be chosen here for the comparison to hold; SDL's default is
    // nearest-pixel sampling.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.push_back(texture);
    return texture;
  }
  // Drops the clip left by the previous Copy and leaves blending on for the draws that follow.
  void Clear(SDL_Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  void Copy(SDL_Texture* texture, SDL_Rect source, SDL_Rect target, SDL_Rect clip, SDL_Color color) {
    SDL_RenderSetClipRect(renderer_, &clip);
    // Colour and alpha factors are stored in the texture and persist, so each copy sets them
    // again, white included, to avoid inheriting the tint of an earlier case.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_FRect to{static_cast<float>(target.x), static_cast<float>(target.y), static_cast<float>(target.w),
                       static_cast<float>(target.h)};
    SDL_RenderCopyF(renderer_, texture, &source, &to);
  }
  PixelImage Frame() {
    // SDL may queue draw commands, so they must be flushed before the surface holds the finished
    // picture.
    SDL_RenderFlush(renderer_);
    return SdlSurface::ToImage(surface_.get());
  }

 private:
  // Declared before the renderer, because members are initialised in this order and the software
  // renderer draws into this surface.
  SurfacePtr surface_;
  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> textures_;
};

TEST(ScaledCopyTest, ZoomedShrunkClippedAndTintedPicturesMatchSdlsSoftwareRenderer) {
  constexpr int kWidth = 90, kHeight = 160;
  // One canvas unit a pixel; the canvas's y runs up, the pixels' down.
  auto renderer = CreateOffscreenRenderer({kWidth, kHeight});
  ASSERT_NE(renderer, nullptr);
  // With the canvas as large as the output the scale is 1 and there are no bars, so the integer
  // rectangles below carry over exactly.
  renderer->SetCanvasSize({kWidth, kHeight});
  ReferenceRenderer reference(kWidth, kHeight);
  const PixelImage picture = Noise(60, 40, 11);
  TextureRef ours = renderer->CreateTexture(picture);
  SDL_Texture* theirs = reference.Texture(picture);

  struct Case {
    const char* what;
    SDL_Rect source, target, clip;
    SDL_Color color;
  };
  const SDL_Rect all{0, 0, kWidth, kHeight};
  // The first target is 25 times the source size and reaches far beyond the output on each side.
  // The last clip starts at x 120, outside the 90 pixel width, so both frames should show only the
  // background.
  const Case cases[] = {
      {"zoomed far past the output", {0, 0, 60, 40}, {-700, -300, 1500, 1000}, all, {255, 255, 255, 255}},
      {"zoomed, a part of it, clipped", {10, 5, 30, 20}, {-40, 10, 300, 200}, {5, 20, 70, 90}, {255, 255, 255, 255}},
      {"shrunk inside the output", {0, 0, 60, 40}, {7, 9, 41, 23}, all, {255, 255, 255, 255}},
      {"inside, cut by the clip on every side", {0, 0, 60, 40}, {3, 4, 80, 130}, {11, 17, 50, 71}, {255, 255, 255, 255}},
      {"tinted and half transparent", {5, 5, 20, 20}, {20, 30, 47, 61}, all, {200, 120, 60, 128}},
      {"a thin edge cell of a sliced panel", {0, 0, 6, 40}, {0, 40, 6, 97}, all, {255, 255, 255, 255}},
      {"clipped away", {0, 0, 60, 40}, {-10, -10, 200, 200}, {120, 0, 10, 10}, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(Color{0.25f, 0.5f, 0.75f, 1});
    // The same background in bytes: 0.25, 0.5 and 0.75 times 255 are 63.75, 127.5 and 191.25,
    // which round to 64, 128 and 191.
    reference.Clear({64, 128, 191, 255});
    // Flips y: a target at y 9 with height 23 gets its top at 160 - 9 = 151 and its bottom at 128.
    const float top = static_cast<float>(kHeight - c.target.y), bottom = top - c.target.h;
    const float left = static_cast<float>(c.target.x), right = left + c.target.w;
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    // Source pixels become fractions of the picture, as two corners: {10, 5, 30, 20} of 60 x 40
    // gives u from 1/6 to 2/3 and v from 0.125 to 0.625.
    const Rect uv{static_cast<float>(c.source.x) / picture.width, static_cast<float>(c.source.y) / picture.height,
                  static_cast<float>(c.source.x + c.source.w) / picture.width,
                  static_cast<float>(c.source.y + c.source.h) / picture.height};
    // The clip rectangle's origin is its lower edge, so the height is subtracted too: y 20 with
    // height 90 becomes 160 - 20 - 90 = 50.
    renderer->SetClip(Rect{static_cast<float>(c.clip.x), static_cast<float>(kHeight - c.clip.y - c.clip.h),
                           static_cast<float>(c.clip.w), static_cast<float>(c.clip.h)});
    renderer->DrawQuad(ours.get(), corners, uv,
                       Color{c.color.r / 255.0f, c.color.g / 255.0f, c.color.b / 255.0f, c.color.a / 255.0f});
    renderer->EndFrame();
    reference.Copy(theirs, c.source, c.target, c.clip, c.color);
    const PixelImage got = renderer->ReadPixels(), want = reference.Frame();
    ASSERT_EQ(got.width, want.width);
    const auto at = FirstDifference(got, want);
    // The message is evaluated only when the check fails, so the optional holds a value whenever
    // it is dereferenced.
    EXPECT_FALSE(at) << "first difference at " << at->first << "," << at->second;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(ScaledCopyTest, OpaqueColourRectanglesMatchSdlsTriangles) {
  constexpr int kWidth = 60, kHeight = 80;
  auto renderer = CreateOffscreenRenderer({kWidth, kHeight});
  renderer->SetCanvasSize({kWidth, kHeight});
  SurfacePtr surface = SdlSurface::CreateRgba(kWidth, kHeight);
  // Draws into the surface above, so it is destroyed at the end of the test while that surface
  // still exists.
  SDL_Renderer* reference = SDL_CreateSoftwareRenderer(surface.get());
  // Pixels, y down: whole, fractional, past the edges, one pixel, and half pixels.
  const SDL_FRect rects[] = {{0, 0, 60, 80},         {5.7f, 7.2f, 20.4f, 30.9f}, {-10.5f, 50, 100, 10.25f},
                             {59, 79, 1, 1},         {0, 62.5f, 30, 7.5f},       {12.9999f, 3, 0.5f, 9}};
  for (const SDL_FRect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
    renderer->BeginFrame(Color{0.25f, 0.5f, 0.75f, 1});
    const float top = kHeight - r.y, bottom = top - r.h;
    const Vec2 corners[4] = {{r.x, bottom}, {r.x + r.w, bottom}, {r.x + r.w, top}, {r.x, top}};
    // No texture is bound, so the colour alone fills the quad; times 255 it is the 204, 51, 102
    // given to SDL below.
    renderer->DrawQuad(nullptr, corners, {0, 0, 1, 1}, Color{0.8f, 0.2f, 0.4f, 1});
    renderer->EndFrame();

    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(reference, 64, 128, 191, 255);
    SDL_RenderClear(reference);
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
    const SDL_Color c{204, 51, 102, 255};
    // The rows are taken back from the flipped floats instead of from r.y, because 80 - (80 -
    // 7.2f) can differ from 7.2f in the last bits. Both sides thus start from the same rounded
    // edges, which matters when an edge falls close to a pixel boundary.
    const SDL_Vertex v[4] = {{{r.x, kHeight - bottom}, c, {0, 0}},
                             {{r.x + r.w, kHeight - bottom}, c, {0, 0}},
                             {{r.x + r.w, kHeight - top}, c, {0, 0}},
                             {{r.x, kHeight - top}, c, {0, 0}}};
    // Splits the rectangle into two triangles along the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(reference, nullptr, v, 4, indices, 6);
    // Without the flush the surface could be read before the queued triangles reach it.
    SDL_RenderFlush(reference);
    const PixelImage got = renderer->ReadPixels(), want = SdlSurface::ToImage(surface.get());
    const auto at = FirstDifference(got, want);
    EXPECT_FALSE(at) << "first difference at " << at->first << "," << at->second;
  }
  SDL_DestroyRenderer(reference);
}

}  // namespace
}  // namespace platform
