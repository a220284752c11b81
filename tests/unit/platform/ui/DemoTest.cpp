/*
 * Renders the demo prefab end to end: component types are registered, the template is parsed and
 * instantiated, its list is filled, and layout runs before a single offscreen frame is drawn. The
 * frame is saved as a PNG for viewing, and a few pixels and component values are checked.
 */
#include "DemoScene.h"

#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RecycleScrollList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform::test {
namespace {

TEST(DemoTest, DemoTemplateRendersToAPortraitScreenshot) {
  auto renderer = CreateOffscreenRenderer({540, 960});
  auto text = CreateTextRasterizer();
  UiContext ui(*renderer, *text);
  CreateDemoSprites(ui);
  // Both sets of types go in before loading, because the prefab is parsed against this registry.
  ComponentRegistry registry;
  RegisterSceneComponents(registry);
  RegisterUiComponents(registry, ui);
  auto prefab = LoadDemoPrefab(registry);
  ASSERT_TRUE(prefab);

  Scene scene("Demo");
  Node* demo = prefab->Instantiate(scene);
  ASSERT_TRUE(demo);
  FillDemoList(*demo);
  auto* list = demo->Find("listClue")->GetComponent<RecycleScrollList>();
  // Cells exist for the visible rows, not for the thousand items: 720 / 122 is 5.9, rounded up to
  // 6, plus one.
  EXPECT_EQ(list->CellCount(), 7);  // 720 / 122 visible, plus one
  EXPECT_EQ(demo->Find("Progress/picFill")->GetComponent<Image>()->fillAmount, 0.7f);
  EXPECT_TRUE(demo->Find("tglSound")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(demo->Find("tglSound/Box/Checkmark")->GetComponent<Image>()->Enabled());

  Node* roots[] = {demo};
  LayoutRebuilder::Run(roots);
  SceneRenderer sceneRenderer;
  renderer->BeginFrame(Color::Black());
  sceneRenderer.Render(*renderer, roots);
  renderer->EndFrame();
  const char* out = std::getenv("GAME_BINARY_DIR");
  EXPECT_TRUE(renderer->SavePng(std::string(out ? out : ".") + "/ui_demo.png"));

  // The list is clipped: the paper-coloured screen shows just below its panel.
  PixelImage frame = renderer->ReadPixels();
  // Yields a pointer to a pixel's four RGBA bytes, so [0] is red. It points into frame, which has
  // to stay alive while it is used.
  auto at = [&](int x, int y) { return &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4]; };
  EXPECT_EQ(at(270, 5)[0], 0x1F);  // header teal
  EXPECT_NEAR(at(10, 700)[0], 0xF4, 2);
}

}  // namespace
}  // namespace platform::test
