#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// A canvas root spanning 1080 x 1920 with one 400 x 200 panel in its middle.
class RectFixture : public testing::Test {
 protected:
  RectFixture() {
    canvas = scene.CreateRoot("Canvas");
    canvas->Transform().SetAnchors({0, 0}, {1, 1});
    canvas->Transform().SetSizeDelta({0, 0});
    panel = canvas->CreateChild("Panel");
    panel->Transform().SetSizeDelta({400, 200});
  }
  Scene scene{"s"};
  Node* canvas;
  Node* panel;
};

TEST_F(RectFixture, CanvasRootSpansTheCanvas) {
  EXPECT_EQ(canvas->Transform().WorldRect(), (Rect{0, 0, 1080, 1920}));
  ExpectNear(canvas->Transform().Position().XY(), {540, 960});
}

struct AnchorCase {
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedWorld;  // inside the 400 x 200 panel at (340, 860)
};

TEST_F(RectFixture, AnchorsAndPivotsPlaceTheRect) {
  const AnchorCase cases[] = {
      // centred point anchor, centred pivot
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      // lower-left anchor and pivot, offset
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}},
      // upper-right anchor, pivot at the top right: hangs inside the corner
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {640, 1010, 100, 50}},
      // full stretch with a 20-unit margin
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {360, 880, 360, 160}},
      // horizontal stretch along the bottom, 30 high, pivot at the bottom
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {340, 865, 400, 30}},
      // stretch with a pivot off centre moves the rect by the anchored position only
      {{0, 0}, {1, 1}, {0, 1}, {15, -10}, {0, 0}, {355, 850, 400, 200}},
  };
  for (const AnchorCase& c : cases) {
    Node* child = panel->CreateChild("c");
    auto& rt = child->Transform();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    Rect r = rt.WorldRect();
    EXPECT_NEAR(r.x, c.expectedWorld.x, kEps);
    EXPECT_NEAR(r.y, c.expectedWorld.y, kEps);
    EXPECT_NEAR(r.width, c.expectedWorld.width, kEps);
    EXPECT_NEAR(r.height, c.expectedWorld.height, kEps);
  }
}

TEST_F(RectFixture, StretchedChildFollowsParentResize) {
  Node* child = panel->CreateChild("fill");
  child->Transform().SetAnchors({0, 0}, {1, 1});
  child->Transform().SetSizeDelta({-20, -20});
  EXPECT_EQ(child->Transform().GetRect().Size(), (Vec2{380, 180}));  // caches the parent's size
  panel->Transform().SetSizeDelta({600, 300});
  EXPECT_EQ(child->Transform().GetRect().Size(), (Vec2{580, 280}));
  child->Transform().SetSize({100, 100});
  EXPECT_EQ(child->Transform().GetRect().Size(), (Vec2{100, 100}));
  EXPECT_EQ(child->Transform().SizeDelta(), (Vec2{-500, -200}));
}

TEST_F(RectFixture, NestedScaleAndRotation) {
  panel->Transform().SetLocalScale({2, 2, 1});
  panel->Transform().SetLocalRotation(90);
  Node* child = panel->CreateChild("c");
  child->Transform().SetSizeDelta({10, 20});
  child->Transform().SetAnchoredPosition({50, 0});  // 50 right of the panel centre, before turning

  // Scaled by 2 and turned a quarter left: the child sits 100 above the centre.
  ExpectNear(child->Transform().Position().XY(), {540, 1060});
  EXPECT_NEAR(child->Transform().Rotation(), 90, kEps);
  EXPECT_EQ(child->Transform().LossyScale(), (Vec3{2, 2, 1}));
  Vec2 corners[4];
  child->Transform().GetWorldCorners(corners);
  ExpectNear(corners[0], {560, 1050}, "lower-left turns to lower-right");
  ExpectNear(corners[2], {520, 1070}, "upper-right turns to upper-left");

  Vec2 local{3, -4};
  ExpectNear(child->Transform().InverseTransformPoint(child->Transform().TransformPoint(local)), local);
  EXPECT_TRUE(child->Transform().ContainsWorldPoint({540, 1060}));
  EXPECT_FALSE(child->Transform().ContainsWorldPoint({540, 1075}));

  // The cache follows a change above it.
  panel->Transform().SetLocalRotation(0);
  ExpectNear(child->Transform().Position().XY(), {640, 960});
}

TEST_F(RectFixture, SetParentKeepsTheWorldPlaceWhenAsked) {
  Node* other = canvas->CreateChild("Other");
  other->Transform().SetAnchoredPosition({-300, 400});
  other->Transform().SetLocalScale({0.5f, 0.5f, 1});
  other->Transform().SetLocalRotation(30);
  Node* child = panel->CreateChild("c");
  child->Transform().SetAnchoredPosition({25, 35});
  child->Transform().SetLocalRotation(10);
  Vec3 before = child->Transform().Position();

  child->SetParent(other, true);
  ExpectNear(child->Transform().Position().XY(), before.XY());
  EXPECT_NEAR(child->Transform().Rotation(), 10, kEps);
  EXPECT_NEAR(child->Transform().LossyScale().x, 1, kEps);

  child->SetParent(panel, false);  // local values kept instead
  EXPECT_NEAR(child->Transform().LocalRotation(), -20, kEps);
  EXPECT_NEAR(child->Transform().Rotation(), -20, kEps);
}

TEST_F(RectFixture, WorldPositionSetterAndLocalPosition) {
  Node* child = panel->CreateChild("c");
  child->Transform().SetAnchors({0, 0}, {0, 0});
  child->Transform().SetPosition({100, 200, 0});
  ExpectNear(child->Transform().Position().XY(), {100, 200});
  // Anchored at the panel's lower-left (-200, -100 from its pivot).
  ExpectNear(child->Transform().AnchoredPosition(), {100 - 340, 200 - 860});
  ExpectNear(child->Transform().LocalPosition().XY(), {100 - 540, 200 - 960});
  child->Transform().ResetLocal();
  ExpectNear(child->Transform().Position().XY(), {540, 960});
}

TEST(CameraTest, ScreenWorldRoundTripWithLetterbox) {
  struct Case {
    Vec2 screen;
    Vec2 canvasOrigin;  // pixel of the canvas's upper-left corner
    float scale;
  };
  for (const Case& c : {Case{{540, 960}, {0, 0}, 0.5f}, Case{{1280, 720}, {437.5f, 0}, 0.375f},
                        Case{{1080, 2400}, {0, 240}, 1}}) {
    Camera camera(c.screen);
    EXPECT_NEAR(camera.Scale(), c.scale, kEps);
    ExpectNear(camera.CanvasOnScreen().Min(), c.canvasOrigin);
    ExpectNear(camera.ScreenToWorldPoint(c.screen * 0.5f), {540, 960}, "centre");
    ExpectNear(camera.ScreenToWorldPoint(c.canvasOrigin), {0, 1920}, "upper-left is y max");
    for (Vec2 world : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123, 456}})
      ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
  }
  Camera wide({1280, 720});
  EXPECT_FALSE(wide.IsVisible(wide.ScreenToWorldPoint({100, 360})));  // in the bar
  EXPECT_TRUE(wide.IsVisible(wide.ScreenToWorldPoint({640, 700})));
  ExpectNear(wide.WorldToViewportPoint({270, 1440}), {0.25f, 0.75f});
}

}  // namespace
}  // namespace platform
