// Button: runs its onClick listeners when it is clicked (pressed and
// released on it without dragging) while interactable.
//
//   auto* button = node->AddComponent<platform::Button>();
//   int id = button->onClick.AddListener([] { platform::Log::Info("start"); });
//   button->onClick.RemoveListener(id);
//   button->SetInteractable(false);             // greyed by its tint, clicks ignored
#pragma once

#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  // What a click does, for code that presses the button itself.
  void Press();
};

}  // namespace platform
