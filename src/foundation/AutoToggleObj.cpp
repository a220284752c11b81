/*
 * Finds two child nodes on waking and shows one or the other as the toggle changes.
 */
#include "foundation/AutoToggleObj.h"

#include "platform/scene/Node.h"
#include "platform/ui/Toggle.h"

void AutoToggleObj::Awake() {
  MonoBase::Awake();
  // A node already set wins over its path, and paths are looked up only here.
  if (!select && !selectPath.empty()) select = GetNode()->Find(selectPath);
  if (!unselect && !unselectPath.empty()) unselect = GetNode()->Find(unselectPath);
  auto* toggle = GetNode()->GetComponent<platform::Toggle>();
  if (toggle == nullptr) return;
  platform::Ref<AutoToggleObj> self = this;
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->Apply(on);
  });
  // Sets the starting state, which raises no change for the listener to hear.
  Apply(toggle->IsOn());
}

void AutoToggleObj::Apply(bool isOn) {
  if (select) select->SetActive(isOn);
  if (unselect) unselect->SetActive(!isOn);
}
