// A label drawn through the renderer with the system's fonts: its colour is
// the colour of the font's glyphs, and colour glyphs (emoji) keep their own.
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/ui/Text.h"

#include "UiFixture.h"

#include <cstdlib>

namespace platform::test {
namespace {

class TextDrawTest : public UiFixture {
 protected:
  std::unique_ptr<Renderer> offscreen = CreateOffscreenRenderer({540, 960});  // half a pixel per unit
  std::unique_ptr<TextRasterizer> fonts = CreateTextRasterizer();
  UiContext drawUi{*offscreen, *fonts};

  PixelImage Render() {
    SceneRenderer sceneRenderer;
    offscreen->BeginFrame(Color::White());
    Node* roots[] = {root};
    sceneRenderer.Render(*offscreen, roots);
    offscreen->EndFrame();
    return offscreen->ReadPixels();
  }
};

// A name with an emoji on a card's dark brown label, plain and outlined.
TEST_F(TextDrawTest, ColourGlyphsKeepTheirOwnColoursBesideTextInTheLabelsColour) {
  const float outlines[] = {0, 3};
  for (float outline : outlines) {
    SCOPED_TRACE(outline > 0 ? "outlined" : "plain");
    Node* node = Child(root, "lblName", {1000, 300});
    auto* label = node->AddComponent<Text>(drawUi);
    label->SetText("侦😀");
    label->fontSize = 240;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {0.3f, 0.2f, 0.1f, 1};
    label->outlineWidth = outline;
    label->outlineColor = Color::White();
    const PixelImage frame = Render();
    int yellow = 0, brown = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
      const uint8_t* p = &frame.rgba[i];
      if (p[0] > 200 && p[1] > 150 && p[2] < 100) ++yellow;
      if (std::abs(p[0] - 77) < 16 && std::abs(p[1] - 51) < 16 && std::abs(p[2] - 26) < 16) ++brown;
    }
    EXPECT_GT(yellow, 1000) << "the emoji is drawn in its own colours, not tinted dark";
    EXPECT_GT(brown, 300) << "the character is drawn in the label's colour";
    node->SetActive(false);
  }
}

}  // namespace
}  // namespace platform::test
