/*
 * Turns pointer events into a press look: down fades, swaps the sprite and scales, and up reverses
 * these steps, with the pressed flag pairing the two. The fade changes each graphic's alpha in
 * place and keeps no original value, so it is undone by applying the inverse factor.
 */
#include "foundation/ButtonPress.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

void ButtonPress::Awake() {
  MonoBase::Awake();
  // Collected once, so graphics added below the node later do not fade.
  for (platform::UiGraphic* graphic : GetNode()->GetComponentsInChildren<platform::UiGraphic>(true))
    graphics.emplace_back(graphic);
}

void ButtonPress::OnEnable() {
  MonoBase::OnEnable();
  SetScale(buttonState.offNormal);
}

platform::Button* ButtonPress::GetButton() {
  if (!button) button = GetNode()->GetComponent<platform::Button>();
  return button.Get();
}

bool ButtonPress::CanPress() {
  platform::Button* target = GetButton();
  return target != nullptr && target->IsInteractable();
}

void ButtonPress::OnPointerDown(platform::PointerEventData&) {
  // A second down would fade twice: with Alpha 0.5, 1 would drop to 0.25 and a single up would
  // only restore 0.5.
  if (!CanPress() || pressed) return;
  pressed = true;
  ScaleAlpha(buttonState.Alpha);
  if (buttonState.Press) SetSprite(buttonState.Press);
  SetScale(buttonState.offPress);
}

void ButtonPress::OnPointerUp(platform::PointerEventData&) {
  // Only a press this component saw is undone, so the fade never divides twice.
  if (!CanPress() || !pressed) return;
  pressed = false;
  // With Alpha 0.5 the factor is 2, which takes a faded 0.5 back to 1.
  if (buttonState.Alpha != 0) ScaleAlpha(1 / buttonState.Alpha);
  if (buttonState.Normal) SetSprite(buttonState.Normal);
  SetScale(buttonState.offNormal);
}

void ButtonPress::SetScale(float scale) {
  GetNode()->Transform().SetLocalScale({scale, scale, scale});
}

void ButtonPress::SetSprite(const platform::SpriteRef& sprite) {
  if (auto* image = GetNode()->GetComponent<platform::Image>()) image->SetSprite(sprite);
}

void ButtonPress::ScaleAlpha(float factor) {
  for (const auto& graphic : graphics)
    if (graphic) graphic->color.a *= factor;
}
