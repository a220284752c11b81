// UIAdOverlay: the full-screen rewarded video of the local ad provider. It
// shows the sponsor's film with a countdown; when the countdown is over the
// reward line and the close button (btnAdClose) appear. Tapping the film
// (btnAdBody) is the video's "clicked". The provider drives it:
//
//   UIAdOverlay* overlay = co_await UIManager::getInstance().Open<UIAdOverlay>({std::any(placement)});
//   overlay->onClose = [this] { closeTapped = true; };
//   overlay->SetCountdown(15);  ...  overlay->SetCountdown(0);  overlay->ShowClose();
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <functional>
#include <string>

namespace platform {
class ComponentRegistry;
}

class UIAdOverlay : public UIBase {
 public:
  static constexpr const char* ClassName = "UIAdOverlay";

  UIAdOverlay();
  static void RegisterComponents(platform::ComponentRegistry& registry);

  void InitView() override;
  void Open(const UIValues& values) override;

  // Seconds left before the reward; 0 shows that the reward is earned.
  void SetCountdown(int seconds);
  void ShowClose();

  static std::string CountdownText(int seconds);

  std::function<void()> onClose;
  std::function<void()> onClick;

  platform::Text* lblSponsor = nullptr;
  platform::Text* lblCountdown = nullptr;
  platform::Text* lblRewarded = nullptr;
  platform::Button* btnAdClose = nullptr;
  platform::Button* btnAdBody = nullptr;
};
