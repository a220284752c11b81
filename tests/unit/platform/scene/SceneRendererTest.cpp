/*
 * Renders one small hierarchy and checks what is drawn, in what order, with what alpha and under
 * which clip. Boxes append their names to a shared list as they draw, while RecordingRenderer
 * stores the clip in force at each draw call, so both lists line up by index. Inactive, disabled,
 * fully faded and wholly masked boxes must appear in neither.
 */
#include "SceneTestKit.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRenderer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testkit::AddBox;

TEST(SceneRendererTest, DrawsInHierarchyOrderWithInheritedAlphaAndNestedClips) {
  std::vector<std::string> drawn;
  Scene scene("s");
  Node* root = scene.CreateRoot("root");
  root->AddComponent<CanvasGroup>()->alpha = 0.5f;

  Node* a = AddBox(root, "A", {100, 100}, {50, 50}, &drawn);
  a->GetComponent<Graphic>()->color.a = 0.8f;
  AddBox(a, "A1", {100, 100}, {10, 10}, &drawn);

  Node* b = AddBox(root, "B", {500, 500}, {200, 200}, &drawn);  // spans 400..600
  b->AddComponent<ClipMask>();
  Node* b1 = AddBox(b, "B1", {580, 500}, {100, 100}, &drawn);  // 530..630: partly outside
  b1->AddComponent<ClipMask>();
  AddBox(b1, "B1a", {590, 500}, {20, 20}, &drawn);
  AddBox(b, "B2", {900, 900}, {50, 50}, &drawn);  // wholly outside the mask: culled
  AddBox(root, "Off", {10, 10}, {5, 5}, &drawn)->SetActive(false);
  Node* faded = AddBox(root, "Faded", {10, 10}, {5, 5}, &drawn);
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  AddBox(root, "Disabled", {10, 10}, {5, 5}, &drawn)->GetComponent<Graphic>()->SetEnabled(false);
  AddBox(root, "Last", {10, 10}, {5, 5}, &drawn);

  testkit::RecordingRenderer renderer;
  std::vector<Node*> roots{root};
  // Ten boxes are added; B2, Off, Faded and Disabled drop out.
  EXPECT_EQ(SceneRenderer().Render(renderer, roots), 6);
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "A1", "B", "B1", "B1a", "Last"}));

  ASSERT_EQ(renderer.draws.size(), 6u);
  // Colour alpha times group alpha: 0.8 * 0.5 = 0.4. A1 gets the group's 0.5 but not its parent's
  // colour alpha.
  EXPECT_FLOAT_EQ(renderer.draws[0].alpha, 0.4f);
  EXPECT_FLOAT_EQ(renderer.draws[1].alpha, 0.5f);
  EXPECT_EQ(renderer.draws[0].vertices, 4);
  EXPECT_FALSE(renderer.draws[2].clip);  // a mask clips what is below it, not itself
  EXPECT_EQ(renderer.draws[3].clip, (Rect{400, 400, 200, 200}));
  // In x, 400..600 meets 530..630, leaving 530..600; in y, B1's 450..550 lies wholly inside B.
  EXPECT_EQ(renderer.draws[4].clip, (Rect{530, 450, 70, 100}));  // both masks intersected
  EXPECT_FALSE(renderer.draws[5].clip);
  EXPECT_FALSE(renderer.clip);  // left unclipped for whatever draws next
}

}  // namespace
}  // namespace platform
