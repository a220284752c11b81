// ButtonPress: the press look of a button: while pressed it shrinks to
// offPress, fades every graphic below it by Alpha and may show the Press
// sprite; released it goes back. Nothing happens on a button that is not
// interactable.
//
//   {"type": "ButtonPress", "offNormal": 1, "offPress": 0.8, "Alpha": 0.5, "Press": "AtlasPublic/btn_down"}
#pragma once

#include "foundation/MonoBase.h"
#include "platform/assets/Sprite.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

#include <vector>

struct ButtonState {
  float offNormal = 1;
  float offPress = 0.8f;
  float Alpha = 0.5f;
  platform::SpriteRef Normal;
  platform::SpriteRef Press;
};

class ButtonPress : public MonoBase,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler {
 public:
  static constexpr const char* ClassName = "ButtonPress";

  ButtonState buttonState;

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(platform::PointerEventData& event) override;
  void OnPointerUp(platform::PointerEventData& event) override;

 private:
  platform::Button* GetButton();
  bool CanPress();
  void SetScale(float scale);
  void SetSprite(const platform::SpriteRef& sprite);
  void ScaleAlpha(float factor);

  platform::Ref<platform::Button> button;
  std::vector<platform::Ref<platform::UiGraphic>> graphics;
  bool pressed = false;
};
