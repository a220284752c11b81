// Selectable: the shared base of Button and Toggle — the interactable flag,
// the pressed state and a colour tint on a target graphic for the normal,
// pressed and disabled looks. Interactable also needs every canvas group
// above to be interactable. Pointer down and up are also raised as events,
// for press effects (scale and fade on press).
//
//   auto* button = node->AddComponent<platform::Button>();
//   button->targetGraphic = node->GetComponent<platform::Image>();
//   button->colors.pressed = {0.8f, 0.8f, 0.8f, 1};
//   button->onPointerDown.AddListener([] { /* press effect */ });
#pragma once

#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionTransition { None, ColorTint };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<UiGraphic> targetGraphic;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled, active, and not under a non-interactable canvas group.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  void Awake() override;
  void OnEnable() override { ApplyTransition(); }
  void OnDisable() override;

 protected:
  void ApplyTransition();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
