// Toggle: an on/off switch. A click flips it; `graphic` (the check mark) is
// shown only while it is on. In a ToggleGroup, switching one on switches the
// others off, and the group decides whether the last one may be switched off.
//
//   auto* toggle = node->AddComponent<platform::Toggle>();
//   toggle->graphic = check->GetComponent<platform::Image>();
//   toggle->onValueChanged.AddListener([](bool on) { sound.SetOn(on); });
//   toggle->SetIsOn(true);                      // notifies
//   toggle->SetIsOnWithoutNotify(false);        // does not
#pragma once

#include "platform/ui/Selectable.h"

#include <string>

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<UiGraphic> graphic;
  // Templates name the check mark by child path; found on Awake when `graphic` is unset.
  std::string graphicPath;
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  // Joins a group (nullptr leaves it).
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;
  void Awake() override;
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace platform
