/*
 * Finds the checkmark image when the node wakes and swaps its sprite whenever the toggle changes.
 */
#include "foundation/AutoToggle.h"

#include "platform/scene/Node.h"
#include "platform/ui/Toggle.h"

void AutoToggle::Awake() {
  MonoBase::Awake();
  if (!picCheckmark) {
    platform::Node* holder = picCheckmarkPath.empty() ? GetNode() : GetNode()->Find(picCheckmarkPath);
    if (holder) picCheckmark = holder->GetComponent<platform::Image>();
  }
  auto* toggle = GetNode()->GetComponent<platform::Toggle>();
  if (toggle == nullptr) return;
  // The listener holds a Ref, so a toggle that outlives this component calls into nothing.
  platform::Ref<AutoToggle> self = this;
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->Apply(on);
  });
  // The listener hears only later changes, so the starting state is applied here.
  Apply(toggle->IsOn());
}

void AutoToggle::Apply(bool isOn) {
  if (picCheckmark) picCheckmark->SetSprite(isOn ? select : unselect);
}
