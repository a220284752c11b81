// UIMatchingCDView: the notice that a new match has to wait: the cool-down
// left after a lost match, counting down every second until it is over.
//
//   co_await UIManager::getInstance().Open<UIMatchingCDView>();   // "00:50", "00:49", ...
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <functional>

class MatchingManager;

class UIMatchingCDView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMatchingCDView";

  UIMatchingCDView() {
    Bind(lblPrompt, "lblPrompt");
    Bind(btnTrue, "btnTrue");
  }
  ~UIMatchingCDView() override { countdown.Stop(); }

  void InitView() override;
  void Open(const UIValues& values) override;
  void OnDisActive() override { countdown.Stop(); }

  platform::Text* lblPrompt = nullptr;
  platform::Button* btnTrue = nullptr;
  platform::TaskHandle countdown;

 private:
  platform::Task<void> YieldCountdown();
  // The run's matchmaking (VersusStages), whose cool-down is shown.
  int MatchingCD() const;

  platform::RoutineScope routines_;  // the last member: stopped first
};
