#include "platform/render/WindowRenderer.h"

#include "platform/render/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace platform {
namespace {

// SDL's dummy video driver gives a real window object with no display, so the
// window backend can be exercised headless.
TEST(WindowRendererTest, DrawsIntoAWindowAndMapsWindowPointsToTheCanvas) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = CreateWindowRenderer("侦探", {270, 600});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->OutputSize(), (RendererSize{270, 600}));
  // 270 / 1080 = 0.25 per unit; the canvas is 480 high, so 60 px bars above and below.
  Vec2 centre = window->WindowToCanvas({135, 300});
  EXPECT_NEAR(centre.x, 540, 0.01);
  EXPECT_NEAR(centre.y, 960, 0.01);
  Vec2 topLeft = window->WindowToCanvas({0, 60});
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 1920, 0.01);

  window->BeginFrame({1, 0, 0, 1});
  PixelImage frame = window->ReadPixels();
  ASSERT_EQ(frame.width, 270);
  EXPECT_EQ(frame.rgba[(10 * 270 + 135) * 4], 0);     // bar
  EXPECT_EQ(frame.rgba[(300 * 270 + 135) * 4], 255);  // canvas
  // A screenshot is the back buffer as it is about to be shown.
  const auto shot = std::filesystem::path(testing::TempDir()) / "window_frame.png";
  ASSERT_TRUE(window->SavePng(shot));
  PixelImage saved = ImageFile::Load(shot);
  ASSERT_EQ(saved.width, 270);
  EXPECT_EQ(saved.rgba, frame.rgba);
  std::filesystem::remove(shot);
  window->EndFrame();
}

void DrawFrame(WindowRenderer& window, const Texture* texture, Color tint) {
  window.BeginFrame(Color::Black());
  window.SetClip(Rect{0, 0, 1080, 960});
  const Vec2 corners[4] = {{100, 100}, {500, 100}, {500, 500}, {100, 500}};
  window.DrawQuad(texture, corners, {0, 0, 1, 1}, tint);
  window.EndFrame();
}

// An unchanged frame is neither drawn nor presented; any change is, and so is
// the first frame after the window was uncovered or a texture replaced.
TEST(WindowRendererTest, PresentsOnlyFramesThatDiffer) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = CreateWindowRenderer("侦探", {270, 480});
  ASSERT_TRUE(window);
  PixelImage white{2, 2, std::vector<uint8_t>(16, 255)};
  TextureRef texture = window->CreateTexture(white);
  struct Step {
    const char* what;
    std::function<void()> change;
    int64_t presented;
  };
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  Color tint = grey;
  const Step steps[] = {
      {"the first frame", [] {}, 1},
      {"the same frame again", [] {}, 1},
      {"a vertex colour changes", [&] { tint = Color{1, 0, 0, 1}; }, 2},
      {"still the same", [] {}, 2},
      {"the window was uncovered", [&] { window->Invalidate(); }, 3},
      {"a new texture in the old one's place", [&] { texture = window->CreateTexture(white); }, 4},
      {"the new texture again", [] {}, 4},
  };
  for (const Step& step : steps) {
    step.change();
    DrawFrame(*window, texture.get(), tint);
    EXPECT_EQ(window->PresentedFrames(), step.presented) << step.what;
  }
  // A picture taken during an unchanged frame still shows it.
  window->BeginFrame(Color::Black());
  const Vec2 corners[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
  window->DrawQuad(texture.get(), corners, {0, 0, 1, 1}, tint);
  PixelImage frame = window->ReadPixels();
  ASSERT_FALSE(frame.Empty());
  EXPECT_EQ(frame.rgba[(240 * 270 + 135) * 4], 255) << "the red quad reached the back buffer";
  window->EndFrame();
}

}  // namespace
}  // namespace platform
