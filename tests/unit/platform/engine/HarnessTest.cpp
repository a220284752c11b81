/*
 * Drives a small scene through GameHarness as a player would, with taps, drags and pinches
 * addressed by node path, and reads back text, visibility, preferences and pixels. BuildScene is
 * handed over as the first scene, and its Panel and PinchWatch components record the input that
 * reaches them. The last test leaves that option unset and checks the default first scene, which
 * is built from template files in an asset folder.
 */
#include "platform/harness/GameHarness.h"

#include "platform/harness/FirstScene.h"

#include "platform/input/PointerHandlers.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// A flat rectangle that counts clicks and sums drags.
class Panel : public Graphic, public IPointerClickHandler, public IDragHandler {
 public:
  void Draw(DrawContext& context) override {
    Vec2 corners[4];
    Transform().GetWorldCorners(corners);
    context.DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
  }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnDrag(PointerEventData& e) override { dragged = dragged + e.delta; }
  int clicks = 0;
  Vec2 dragged;
};

// Follows the spread of two touches.
class PinchWatch : public Component {
 public:
  void Update(float) override {
    Input& input = Engine::Get()->GetInput();
    // Frames with fewer or more touches are skipped, so the last distance survives after the
    // fingers lift and can be read once the pinch is over.
    if (input.TouchCount() != 2) return;
    float d = Vec2::Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    // A distance is never negative, so -1 marks "no pinch seen yet" and the starting spread is
    // stored once.
    if (first < 0) first = d;
    last = d;
  }
  float first = -1, last = -1;
};

Node* AddPanel(Node* parent, const char* name, Vec2 position, Color color) {
  Node* node = parent->CreateChild(name);
  // Equal minimum and maximum anchors pin the node to its parent's centre, so the size delta is
  // the full 300 by 300 size and the position is an offset from the centre.
  node->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node->Transform().SetSizeDelta({300, 300});
  node->Transform().SetAnchoredPosition(position);
  node->AddComponent<Panel>()->color = color;
  return node;
}

//   UIRoot
//     Button   red panel at the centre
//     Blocker  covers Button; inactive until a test switches it on
//     Label    text "侦探"
//     Faded    under a canvas group at alpha 0
//       Inner
//     Pinch    watches touches
void BuildScene(Engine& engine) {
  Node* ui = engine.Scenes().ActiveScene()->CreateRoot("UIRoot");
  // Anchors from 0 to 1 stretch the root over its whole parent.
  ui->Transform().SetAnchors({0, 0}, {1, 1});
  AddPanel(ui, "Button", {0, 0}, Color{1, 0, 0, 1});
  // Shares Button's place and size but is added after it, so it lies on top once active. It starts
  // inactive, leaving Button free for the other tests.
  AddPanel(ui, "Blocker", {0, 0}, Color{0, 0, 1, 1})->SetActive(false);
  ui->CreateChild("Label")->AddComponent<Text>(engine.Ui())->SetText("侦探");
  Node* faded = ui->CreateChild("Faded");
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  faded->CreateChild("Inner");
  ui->CreateChild("Pinch")->AddComponent<PinchWatch>();
}

class HarnessTest : public ::testing::Test {
 protected:
  static HarnessOptions Options() {
    HarnessOptions options;
    options.fakeText = true;
    options.firstScene = BuildScene;
    return options;
  }
  // Expects a path that exists: the result of Find is dereferenced without a check.
  Panel* PanelAt(const char* path) { return game.Find(path)->GetComponent<Panel>(); }

  GameHarness game{Options()};
};

TEST_F(HarnessTest, TapsGoThroughTheRaycastSoBlockersTakeThem) {
  EXPECT_TRUE(game.Tap("UIRoot/Button"));
  EXPECT_EQ(PanelAt("**/Button")->clicks, 1);

  game.Find("**/Blocker")->SetActive(true);
  // Still true although Button gets no click: the result says that the node was found and tapped
  // at, not that it received the tap.
  EXPECT_TRUE(game.Tap("UIRoot/Button"));
  EXPECT_EQ(PanelAt("**/Button")->clicks, 1) << "the blocker lies on top";
  EXPECT_EQ(PanelAt("**/Blocker")->clicks, 1);

  EXPECT_FALSE(game.Tap("UIRoot/Nothing"));
}

TEST_F(HarnessTest, TapAllTapsEveryMatch) {
  EXPECT_EQ(game.TapAll("UIRoot/Button"), 1);
  // The result is the number of nodes tapped, so a path without a match gives 0.
  EXPECT_EQ(game.TapAll("**/Nothing"), 0);
}

TEST_F(HarnessTest, DragMovesThePressedPointerByTheGivenPixels) {
  EXPECT_TRUE(game.Drag("**/Button", 120, -40));
  Vec2 dragged = PanelAt("**/Button")->dragged;
  // The part within the drag threshold is not reported as drag movement.
  EXPECT_GT(dragged.x, 100);
  // The small margin over 120 absorbs float rounding in the summed deltas.
  EXPECT_LE(dragged.x, 120.01f);
  // For (120, -40), y is -x / 3 whatever part the threshold swallows: if 105 pixels were reported
  // across, 35 would be reported down the other axis, and -35 * 3 = -105.
  EXPECT_NEAR(dragged.y * 3, dragged.x * -1, 1.0f) << "the direction is kept";
  EXPECT_EQ(PanelAt("**/Button")->clicks, 0) << "a drag is no click";
}

TEST_F(HarnessTest, PinchSpreadsTwoTouchesByDelta) {
  ASSERT_TRUE(game.Pinch("**/Pinch", 80));
  auto* watch = game.Find("**/Pinch")->GetComponent<PinchWatch>();
  // Still -1 if no frame ever saw two touches; without this check the difference below would be 0
  // and hide the real cause.
  ASSERT_GE(watch->first, 0) << "two touches were down";
  EXPECT_NEAR(watch->last - watch->first, 80, 0.5f);
  EXPECT_EQ(game.GetEngine().GetInput().TouchCount(), 0) << "the fingers are lifted";
}

TEST_F(HarnessTest, ReadsTextVisibilityAndPreferences) {
  EXPECT_EQ(game.ReadText("**/Label"), "侦探");
  EXPECT_EQ(game.ReadText("UIRoot"), "侦探") << "the first text below the node";
  EXPECT_EQ(game.ReadText("**/Button"), std::nullopt);

  EXPECT_EQ(game.IsVisible("**/Button"), true);
  EXPECT_EQ(game.IsVisible("**/Blocker"), false) << "inactive";
  EXPECT_EQ(game.IsVisible("**/Faded/Inner"), false) << "faded out";
  // An absent node gives nullopt rather than false, so a mistyped path is not mistaken for a
  // hidden node.
  EXPECT_EQ(game.IsVisible("**/Nothing"), std::nullopt);

  PreferenceStore& prefs = game.GetEngine().Prefs();
  prefs.SetString("PVPGame", "");
  prefs.SetString("Name", "侦探");
  prefs.SetInt("SoundKey", 0);
  // The lowest 32-bit value has no positive counterpart, so turning it into text by negating first
  // would overflow.
  prefs.SetInt("Low", std::numeric_limits<int32_t>::min());
  prefs.SetFloat("Volume", 0.5f);
  EXPECT_EQ(game.ReadPref("PVPGame"), "");
  EXPECT_EQ(game.ReadPref("Name"), "侦探");
  EXPECT_EQ(game.ReadPref("SoundKey"), "0");
  EXPECT_EQ(game.ReadPref("Low"), "-2147483648");
  EXPECT_EQ(game.ReadPref("Volume"), "0.5");
  EXPECT_EQ(game.ReadPref("Missing"), std::nullopt);
}

TEST_F(HarnessTest, ScreenshotDrawsTheCurrentFrame) {
  game.AdvanceFrames(2);
  std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "harness_shot" / "centre.png";
  // Removes the picture of an earlier run, so that a stale file cannot satisfy the check below.
  std::filesystem::remove(file);
  ASSERT_TRUE(game.Screenshot(file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file starts with the byte 0x89 followed by these three letters, hence the offset of 1.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  PixelImage frame = game.GetEngine().GetRenderer().ReadPixels();
  ASSERT_FALSE(frame.Empty());
  // Pixels are stored row by row with four bytes each. In a 4 by 2 image this gives (1 * 4 + 2) *
  // 4 = 24, the first byte of the third pixel in the second row.
  const uint8_t* centre = &frame.rgba[(frame.height / 2 * frame.width + frame.width / 2) * 4];
  EXPECT_GT(centre[0], 200);  // the red button
  EXPECT_LT(centre[2], 50);
}

TEST(FirstScene, LoadsTheDemoTemplatesWithInterfaceElements) {
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "first_scene_assets";
  std::filesystem::path folder = root / kDemoViewFolder;
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the template is complete on disk
  // before the harness below starts and looks for it.
  std::ofstream(folder / "DemoHello.prefab")
      << R"({"name": "DemoHello", "children": [{"name": "lblHello", "components": [{"type": "Text", "text": "你好"}]}]})";
  std::ofstream(folder / "Broken.prefab") << R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})";

  {
    HarnessOptions options;
    options.fakeText = true;
    options.assetRoot = root;
    GameHarness game(options);
    EXPECT_EQ(game.ReadText("UIRoot/DemoHello/lblHello"), "你好");
    // The valid template beside it still loads, so one bad file does not stop the rest.
    EXPECT_EQ(game.Find("**/Broken"), nullptr) << "a broken template is logged and left out";
  }

  HarnessOptions empty;
  // A folder that does not exist must still give a usable scene, not a failed start.
  empty.assetRoot = std::filesystem::path(::testing::TempDir()) / "no_such_assets";
  GameHarness bare(empty);
  EXPECT_EQ(bare.IsVisible("UIRoot"), true) << "without demo templates the scene has an empty interface root";
}

}  // namespace
}  // namespace platform
