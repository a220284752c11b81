/*
 * Drives the widgets through the same path a finger takes: a world point becomes a screen point,
 * Input raycasts the loaded scene, and the hit node's components answer. The fixture loads one
 * scene with a stretched root, and each test hangs its widgets below that root. Effects are read
 * from listeners, which append to local counters or vectors, and from the widgets' own state. The
 * scroll and tween tests also step time by hand, so nothing depends on a real clock.
 */
#include "platform/input/Input.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CutOutMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

// A scene loaded through a scene manager, so that input can raycast it.
class ControlsTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared. The renderer and rasterizer must come before
  // the context that is given them, and the scene manager and camera before the input.
  std::unique_ptr<Renderer> renderer = CreateNullRenderer();
  std::unique_ptr<TextRasterizer> text = CreateFakeTextRasterizer();
  UiContext ui{*renderer, *text};
  SceneManager scenes;
  Camera camera;  // 540 x 960 pixels over the canvas
  Input input{scenes, camera};
  Node* root = nullptr;

  // The builder lambda assigns `root` while LoadScene runs it, so tests may use `root` only once
  // SetUp has returned.
  void SetUp() override {
    scenes.RegisterScene("Ui", [this](Scene& s) {
      root = s.CreateRoot("Canvas");
      root->Transform().SetAnchors({0, 0}, {1, 1});
      root->Transform().SetSizeDelta({0, 0});
    });
    scenes.LoadScene("Ui");
  }
  // The position is an offset from the middle of the canvas, so a widget at {0, 0} is hit by a tap
  // at world {540, 960}.
  Node* Widget(const char* name, Vec2 position, Vec2 size) {
    Node* n = root->CreateChild(name);
    n->Transform().SetAnchoredPosition(position);
    n->Transform().SetSizeDelta(size);
    n->AddComponent<Image>(ui);
    return n;
  }
  // Press and release fall on the same screen point with no move between them, so this counts as a
  // click and not as a drag.
  void Tap(Vec2 world) {
    Vec2 screen = camera.WorldToScreenPoint(world);
    input.MouseDown(screen);
    input.MouseUp(screen);
  }
};

TEST_F(ControlsTest, ButtonClicksThroughTheRaycastAndTintsItsGraphic) {
  Node* node = Widget("btnStart", {0, 0}, {300, 120});
  auto* button = node->AddComponent<Button>();
  int clicks = 0, downs = 0;
  int id = button->onClick.AddListener([&] { ++clicks; });
  button->onPointerDown.AddListener([&] { ++downs; });
  Node* label = node->CreateChild("Label");
  label->AddComponent<Text>(ui)->SetText("开始");  // not a raycast target: the tap bubbles past it
  const Vec2 centre{540, 960};

  // Press and release are sent separately here because the pressed tint exists only between them.
  Vec2 screen = camera.WorldToScreenPoint(centre);
  input.MouseDown(screen);
  EXPECT_EQ(node->GetComponent<Image>()->stateTint, button->colors.pressed);
  input.MouseUp(screen);
  EXPECT_EQ(node->GetComponent<Image>()->stateTint, button->colors.normal);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);

  // The button is 300 wide around x = 540, so it spans 390 to 690, and 740 misses it.
  Tap({540 + 200, 960});  // beside it
  EXPECT_EQ(clicks, 1);

  // A disabled button drops the pointer-down event as well as the click, which is why `downs`
  // stays at 1.
  button->SetInteractable(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(node->GetComponent<Image>()->stateTint, button->colors.disabled);

  // The button itself is switched on again first, so only the canvas group can be what stops this
  // tap.
  button->SetInteractable(true);
  node->AddComponent<CanvasGroup>()->interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // With the group interactable again, the removed listener is the one reason left for the count
  // to stay at 1.
  node->GetComponent<CanvasGroup>()->interactable = true;
  button->onClick.RemoveListener(id);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

// A list flung by a drag glides on; a tap on it while it glides stops it and
// presses nothing, and the next tap, on a list at rest, presses the button.
TEST_F(ControlsTest, ATapOnAGlidingListStopsItAndPressesNothing) {
  Node* list = Widget("listShop", {0, 0}, {1080, 1200});
  Node* content = list->CreateChild("Content");
  // Content of 6000 in a list of 1200 leaves 4800 to scroll, so the glide has room before clamping
  // could end it.
  content->Transform().SetSizeDelta({1080, 6000});
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  // The card covers the whole content, so a tap on the list lands on the button wherever it has
  // scrolled. A count of 0 therefore means the press was swallowed, not that it missed.
  Node* card = content->CreateChild("btnBuy");
  card->Transform().SetSizeDelta({1080, 6000});
  card->AddComponent<Image>(ui);
  int bought = 0;
  card->AddComponent<Button>()->onClick.AddListener([&] { ++bought; });

  // A quick drag upwards, a frame at a time, and let go.
  const float frame = 1 / 60.f;
  Vec2 finger = camera.WorldToScreenPoint({540, 700});
  input.MouseDown(finger);
  for (int i = 0; i < 6; ++i) {
    finger.y -= 40;
    input.MouseMove(finger);
    scroll->LateUpdate(frame);
  }
  input.MouseUp(finger);
  EXPECT_EQ(bought, 0) << "a drag is no tap";
  // If the velocity had already fallen to the stop speed, the next tap would be one on a resting
  // list and the test would prove nothing, hence the ASSERT.
  scroll->LateUpdate(frame);
  ASSERT_GT(scroll->velocity.Length(), ScrollRect::kStopSpeed) << "the list glides";
  const Vec2 gliding = scroll->ContentPosition();

  Tap({540, 960});
  EXPECT_EQ(bought, 0) << "the tap stopped the list";
  EXPECT_EQ(scroll->velocity, (Vec2{})) << "at rest";
  // Ten more frames would carry the list more than a unit if any real speed were left after the
  // tap.
  for (int i = 0; i < 10; ++i) scroll->LateUpdate(frame);
  EXPECT_NEAR(scroll->ContentPosition().y, gliding.y, 1.f) << "and it stays where the tap stopped it";

  Tap({540, 960});
  EXPECT_EQ(bought, 1) << "a tap on the list at rest presses the button";
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  Node* bar = root->CreateChild("Tabs");
  auto* group = bar->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Node* tab = bar->CreateChild("Tab" + std::to_string(i));
    auto* check = tab->CreateChild("Checkmark")->AddComponent<Image>(ui);
    auto* toggle = tab->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->SetGroup(group);
    // `i` is captured by value because the loop variable is gone when the listener runs; `changes`
    // outlives the toggles' use of it and is shared by all three.
    toggle->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(toggle);
  }
  // Turning on toggle 2 first reports toggle 0 going off, then its own change. Toggle 1 was never
  // on, so it reports nothing.
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  EXPECT_FALSE(toggles[0]->graphic->Enabled());
  EXPECT_TRUE(toggles[2]->graphic->Enabled());

  // The click handler is called directly, without a raycast, so the tabs need no position or size.
  PointerEventData click;
  toggles[2]->OnPointerClick(click);  // the last one on cannot go off
  EXPECT_TRUE(toggles[2]->IsOn());
  group->allowSwitchOff = true;
  toggles[2]->OnPointerClick(click);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, InputFieldValidatesEachCharacterAndKeepsItsLimit) {
  Node* node = Widget("inputName", {0, 0}, {600, 100});
  auto* label = node->CreateChild("Text")->AddComponent<Text>(ui);
  auto* field = node->AddComponent<InputField>(ui);
  field->textComponent = label;
  // The limit counts characters, not bytes: the five characters of "AB侦探事" take 11 bytes in UTF-8.
  field->characterLimit = 5;
  std::vector<int> positions;
  // The validator returns the character to insert, possibly changed, or 0 to refuse it.
  field->onValidateInput = [&](const std::string&, int pos, char32_t c) -> char32_t {
    positions.push_back(pos);
    if (c == U' ') return 0;                              // refused
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;  // upper case
  };
  std::vector<std::string> values, ended;
  field->onValueChanged.AddListener([&](const std::string& v) { values.push_back(v); });
  field->onEndEdit.AddListener([&](const std::string& v) { ended.push_back(v); });

  field->ReceiveTextInput("ignored");  // not focused
  EXPECT_EQ(field->GetText(), "");

  Tap({540, 960});
  ASSERT_TRUE(field->IsFocused());
  // 'a' is offered at 0 and the space at 1. The refused space does not move the caret, so 'b' is
  // offered at 1 too.
  field->ReceiveTextInput("a b");
  EXPECT_EQ(field->GetText(), "AB");
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 1}));
  field->ReceiveComposition("zhen");  // IME: shown, not yet text
  EXPECT_EQ(label->GetText(), "ABzhen");
  EXPECT_EQ(field->GetText(), "AB");
  field->ReceiveTextInput("侦探事务所");  // committed; only three fit
  EXPECT_EQ(field->GetText(), "AB侦探事");
  // The caret moves from 5 to 4, and Backspace removes the character before it, 探, leaving the
  // caret at 3.
  field->ReceiveKey(EditKey::Left);
  field->ReceiveKey(EditKey::Backspace);
  EXPECT_EQ(field->GetText(), "AB侦事");
  EXPECT_EQ(field->CaretPosition(), 3);
  field->ReceiveKey(EditKey::Return);
  // One entry per edit that changed the text: the whole of "a b" counts once, and the composition
  // and the caret move add none.
  EXPECT_EQ(values, (std::vector<std::string>{"AB", "AB侦探事", "AB侦事"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"AB侦事"}));
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(ControlsTest, CutOutMaskPassesTouchesInTheHoleOnly) {
  Node* target = Widget("btnShop", {0, 0}, {200, 100});
  int clicks = 0;
  target->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Node* cover = root->CreateChild("unmask");
  cover->Transform().SetAnchors({0, 0}, {1, 1});
  cover->Transform().SetSizeDelta({0, 0});
  auto* mask = cover->AddComponent<CutOutMask>();
  mask->target = target;
  mask->holePadding = 10;
  std::vector<bool> reports;
  mask->onRaycast.AddListener([&](bool blocked) { reports.push_back(blocked); });

  struct Case {
    Vec2 world;
    bool blocked;
  };
  // The target spans x 440 to 640, and the padding of 10 widens the hole to 430 to 650. So 645
  // passes through and 655 is blocked.
  const Case cases[] = {
      {{540, 960}, false}, {{540 + 105, 960}, false}, {{540 + 115, 960}, true}, {{100, 100}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
    EXPECT_EQ(mask->IsRaycastLocationValid(c.world), c.blocked);
    EXPECT_EQ(input.Raycast(camera.WorldToScreenPoint(c.world)) == cover, c.blocked);
  }
  // The cases above have reported too; clearing makes the last report belong to the taps below.
  reports.clear();
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back());
}

TEST_F(ControlsTest, NodeTweensDieWithTheirNode) {
  Tweener tweener;
  Node* panel = Widget("panel", {0, 0}, {100, 100});
  Node* child = panel->CreateChild("icon");
  auto* icon = child->AddComponent<Image>(ui);
  icon->type = ImageType::Filled;
  // Starting from 0 with a target of 1 makes the fill amount equal the eased progress: OutQuad
  // gives 0.75 at half time.
  icon->fillAmount = 0;
  NodeTweens::DOAnchorPos(tweener, *panel, {0, 200}, 1);
  NodeTweens::DOScale(tweener, *panel, 2, 1);
  NodeTweens::DOFillAmount(tweener, *icon, 1, 1);
  NodeTweens::DOFade(tweener, *icon, 0, 1);
  Node* other = Widget("other", {0, 0}, {10, 10});
  Tween survivor = NodeTweens::DORotate(tweener, *other, 90, 1);
  tweener.Update(0.5f);
  EXPECT_NEAR(icon->fillAmount, EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
  EXPECT_EQ(tweener.ActiveCount(), 5);

  // Destroy only marks the panel; EndOfFrame frees it. The two tweens on the child's image must go
  // as well, and the count falls from 5 to 1 with no tweener update between.
  Destroy(panel);
  scenes.EndOfFrame();  // frees the panel and its child
  EXPECT_EQ(tweener.ActiveCount(), 1);
  // 0.5 and 0.6 seconds pass the one-second duration, so the surviving tween ends exactly on its
  // target of 90.
  tweener.Update(0.6f);  // must not touch freed nodes (the sanitizer build checks)
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_FLOAT_EQ(other->Transform().LocalRotation(), 90);
}

}  // namespace
}  // namespace platform::test
