/*
 * Keeps a switch's state, its group and its check mark in step. Clicks and both setters end in
 * Set, which stores the state, lets the group switch the others off, then shows or hides the mark
 * and last tells listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Node.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Awake() {
  Selectable::Awake();
  if (!graphic && !graphicPath.empty())
    if (Node* n = GetNode()->Find(graphicPath)) graphic = n->GetComponent<UiGraphic>();
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    // Joining while on makes the newcomer win: toggles already on go off, and their listeners are
    // told.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.Get();
  // The group may refuse to leave none switched on.
  if (!on && isOn_ && group && !group->allowSwitchOff && group->ActiveToggles().size() <= 1) return;
  if (on == isOn_) return;
  isOn_ = on;
  if (on && group) group->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (UiGraphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace platform
