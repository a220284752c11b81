/*
 * Checks the UI behaviours for pressed buttons, toggles and greying, and GameTool's button and
 * number-roll helpers. The press and toggle tests build a node while it is inactive, fill in its
 * components and activate it last; the template test gets the same behaviours from prefab JSON.
 * Input is simulated by calling the pointer, toggle and click methods directly, and frames are run
 * only where a sound load or a tween needs time.
 */
#include "SpineFixture.h"

#include "foundation/AutoToggle.h"
#include "foundation/AutoToggleObj.h"
#include "foundation/ButtonPress.h"
#include "foundation/GameScenes.h"
#include "foundation/GameTool.h"
#include "foundation/UIGray.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// The sprite holds no picture; the tests tell sprites apart by name alone.
platform::SpriteRef NamedSprite(const char* name) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = name;
  return sprite;
}

class BehavioursTest : public SpineFixture {
 protected:
  platform::Node* NewRoot(const char* name) { return engine->Scenes().ActiveScene()->CreateRoot(name); }
};

TEST_F(BehavioursTest, ButtonPressShrinksAndFadesOnlyWhenInteractable) {
  platform::Node* node = NewRoot("btnStart");
  // Kept inactive until every component and field is in place, so that nothing wakes up half
  // configured.
  node->SetActive(false);
  auto* image = node->AddComponent<platform::Image>(engine->Ui());
  // A child with its own graphic, to show that the fade reaches below the button's node.
  node->CreateChild("Text")->AddComponent<platform::Text>(engine->Ui());
  auto* button = node->AddComponent<platform::Button>();
  auto* press = node->AddComponent<ButtonPress>();
  press->buttonState.Press = NamedSprite("down");
  press->buttonState.Normal = NamedSprite("up");
  node->SetActive(true);
  platform::PointerEventData event;

  // A button that cannot be used ignores the press: scale and alpha stay at 1, and the image has
  // no sprite, so activation did not apply Normal either.
  button->SetInteractable(false);
  press->OnPointerDown(event);
  EXPECT_FLOAT_EQ(node->Transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_EQ(image->GetSprite(), nullptr);

  button->SetInteractable(true);
  press->OnPointerDown(event);
  // Only the sprites were set, so 0.8 and 0.5 come from the defaults of ButtonPress. The template
  // test below overrides offPress and Alpha.
  EXPECT_FLOAT_EQ(node->Transform().LocalScale().y, 0.8f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(node->Find("Text")->GetComponent<platform::Text>()->color.a, 0.5f);
  EXPECT_EQ(image->GetSprite()->name, "down");

  press->OnPointerUp(event);
  press->OnPointerUp(event);  // a second release does not brighten past the start
  EXPECT_FLOAT_EQ(node->Transform().LocalScale().z, 1);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_EQ(image->GetSprite()->name, "up");
}

TEST_F(BehavioursTest, TogglesShowTheirLookFromTheStart) {
  // Both starting states are tried, so that a look fixed to one of them cannot pass.
  for (bool startOn : {true, false}) {
    platform::Node* node = NewRoot("tab");
    node->SetActive(false);
    auto* check = node->CreateChild("Checkmark")->AddComponent<platform::Image>(engine->Ui());
    platform::Node* on = node->CreateChild("On");
    platform::Node* off = node->CreateChild("Off");
    auto* toggle = node->AddComponent<platform::Toggle>();
    // Set without an event: the right look after activation must come from reading the toggle's
    // state, not from hearing a change.
    toggle->SetIsOnWithoutNotify(startOn);
    auto* look = node->AddComponent<AutoToggle>();
    // The paths name children of the toggle's own node.
    look->picCheckmarkPath = "Checkmark";
    look->select = NamedSprite("select");
    look->unselect = NamedSprite("unselect");
    auto* objects = node->AddComponent<AutoToggleObj>();
    objects->selectPath = "On";
    objects->unselectPath = "Off";
    node->SetActive(true);

    EXPECT_EQ(check->GetSprite()->name, startOn ? "select" : "unselect");
    EXPECT_EQ(on->ActiveSelf(), startOn);
    EXPECT_EQ(off->ActiveSelf(), !startOn);
    // This change does notify. Starting on, the sprite goes from select to unselect, On is hidden
    // and Off is shown.
    toggle->SetIsOn(!startOn);
    EXPECT_EQ(check->GetSprite()->name, startOn ? "unselect" : "select");
    EXPECT_EQ(on->ActiveSelf(), !startOn);
    EXPECT_EQ(off->ActiveSelf(), startOn);
  }
}

TEST_F(BehavioursTest, TemplatesUseTheBehavioursByName) {
  GameScenes::RegisterComponents(engine->Components(), &engine->Ui());
  // The On child starts inactive, so only the toggle's isOn can have switched it on. No child is
  // called Missing, which leaves one of the two paths without a target.
  const char* text = R"({"name": "Item", "components": [
      {"type": "Image"}, {"type": "UIGray"},
      {"type": "Button"}, {"type": "ButtonPress", "offPress": 0.9, "Alpha": 0.25},
      {"type": "Toggle", "isOn": true}, {"type": "AutoToggleObj", "select": "On", "unselect": "Missing"}],
      "children": [{"name": "On", "active": false}]})";
  // Type names are looked up in the engine's component registry, so the registration above has to
  // come first.
  auto prefab = platform::Prefab::Parse(text, "Item.prefab", engine->Components());
  ASSERT_TRUE(prefab);
  platform::Node* copy = prefab->Instantiate(*engine->Scenes().ActiveScene());
  EXPECT_FLOAT_EQ(copy->GetComponent<platform::Image>()->GetMaterialFloat(UIGray::kGreyValue), 1);
  EXPECT_FLOAT_EQ(copy->GetComponent<ButtonPress>()->buttonState.offPress, 0.9f);
  EXPECT_FLOAT_EQ(copy->GetComponent<ButtonPress>()->buttonState.Alpha, 0.25f);
  EXPECT_TRUE(copy->Find("On")->ActiveSelf()) << "a missing object is skipped, the other still follows";
}

TEST_F(BehavioursTest, SetBtnFuncReplacesListenersAndPlaysTheButtonSound) {
  // The click plays the sound called Button, which is loaded from this file.
  WriteAsset("Assets/ResourcesTemp/Sound/Button.mp3", "click");
  SoundManager::getInstance().Init();
  auto* button = NewRoot("btnOk")->AddComponent<platform::Button>();
  int old = 0, wired = 0;
  button->onClick.AddListener([&] { ++old; });
  // The button itself is returned. The listener added before must be gone, not merely joined by
  // the new one.
  EXPECT_EQ(GameTool::SetBtnFunc(button, [&] { ++wired; }), button);
  button->onClick.Invoke();
  // Gives the sound time to load and play.
  Frames(3);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(wired, 1);
  EXPECT_EQ(engine->Audio().OneShotsPlayed(), std::vector<std::string>{"Button"});
}

TEST_F(BehavioursTest, NumberRollCountsUpInWholeNumbers) {
  auto* label = NewRoot("lblGold")->AddComponent<platform::Text>(engine->Ui());
  GameTool::PlayNumberRollTween(10, 70, 1.0f, label);
  // At 60 frames a second this is half of the one-second roll. Only the open range 10 to 70 is
  // checked, so the test does not depend on the easing.
  Frames(30);
  int halfway = std::stoi(label->GetText());
  EXPECT_GT(halfway, 10);
  EXPECT_LT(halfway, 70);
  // 70 frames in all, 10 more than the roll needs, so the label must stand at exactly its end
  // value.
  Frames(40);
  EXPECT_EQ(label->GetText(), "70");
}

}  // namespace
