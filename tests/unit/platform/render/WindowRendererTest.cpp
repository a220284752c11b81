#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
  window->EndFrame();
}

}  // namespace
}  // namespace platform
