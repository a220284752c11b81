/*
 * Keeps the pressed flag and turns it, with the interactable state, into a tint on the target
 * graphic. Pointer handlers update the flag, then the tint, then raise their event, so listeners
 * see the new state.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // OnPointerUp ignores releases while not interactable, so the press has to be ended here.
  if (!interactable) pressed_ = false;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::IsInteractable(*GetNode());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<UiGraphic>();
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Written directly so the graphic does not keep a pressed or disabled tint; OnEnable picks the
  // tint again.
  if (UiGraphic* graphic = targetGraphic.Get()) graphic->stateTint = Color::White();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTransition();
  onPointerDown.Invoke();
}

void Selectable::OnPointerUp(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = false;
  ApplyTransition();
  onPointerUp.Invoke();
}

void Selectable::ApplyTransition() {
  UiGraphic* graphic = targetGraphic.Get();
  if (!graphic || transition != SelectionTransition::ColorTint) return;
  // Disabled wins over pressed.
  graphic->stateTint = !IsInteractable() ? colors.disabled : (pressed_ ? colors.pressed : colors.normal);
}

}  // namespace platform
