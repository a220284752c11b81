// UISettingView: the pause box of a battle: the sound and vibration
// switches, continue, and leave the battle (counted as lost) once a
// two-button box has asked "离开将消耗本次体力" (in versus: the match is lost).
//
//   co_await UIManager::getInstance().Open<UISettingView>();   // the battle view's settings button
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/UIBase.h"

class UISettingView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISettingView";

  UISettingView() {
    Bind(togMusic, "togMusic");
    Bind(togVibrate, "togVibrate");
    Bind(btnBack, "btnBack");
    Bind(btnContinue, "btnContinue");
  }

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnBtnContinue();
  // Asks first; only its yes leaves.
  void OnBtnBack();
  // Closes the box, ends the battle as lost and releases the room.
  static void Leave();

  platform::Toggle* togMusic = nullptr;
  platform::Toggle* togVibrate = nullptr;
  platform::Button* btnBack = nullptr;
  platform::Button* btnContinue = nullptr;
};
