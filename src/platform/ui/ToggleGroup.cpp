/*
 * Holds the list of toggles that exclude each other and switches them off through their own
 * setters, which ask the group for permission. Both loops that do so therefore lift allowSwitchOff
 * first and put it back at the end.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (toggle && std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose Ref has become empty are swept out in the same pass.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;  // so that the others may go off
  // Loops over a copy, since a listener run by SetIsOn may add or remove toggles.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t || t.Get() == toggle || !t->IsOn()) continue;
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = keep;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->IsOn()) on.push_back(t.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) {
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = keep;
}

}  // namespace platform
