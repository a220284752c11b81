// ToggleGroup: keeps at most one of its toggles on. With allowSwitchOff
// false (the default) the one that is on cannot be switched off by itself,
// so exactly one stays on once any has been.
//
//   auto* tabs = bar->AddComponent<platform::ToggleGroup>();
//   for (Toggle* t : {gold, items, gifts}) t->SetGroup(tabs);
//   gold->SetIsOn(true);                        // the others go off
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Switches every other toggle off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
