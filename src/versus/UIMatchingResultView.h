// UIMatchingResultView: who was matched, shown under the curtain before the
// first round: one slot per actor (robots in the order drawn, the player
// last, in its own colour), the robots' heads "loading" for a moment, and a
// 3-2-1-0 countdown. The actors are the run's matchmaking's (VersusStages).
// When its opening animation is over it hands over to
// MatchingManager::YieldStartGame, which closes it and starts the round, once
// the versus pack is there (meanwhile the view says why it waits).
//
//   co_await UIManager::getInstance().Open<UIMatchingResultView>();
#pragma once

#include "platform/render/Renderer.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <array>
#include <functional>
#include <string>

class MatchingManager;

class UIMatchingResultView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMatchingResultView";
  static constexpr int kSlots = 4;

  struct PlayerSlot {
    platform::Node* node = nullptr;
    platform::Image* picBg = nullptr;
    platform::Text* lblName = nullptr;
    platform::Image* picIcon = nullptr;
    platform::Node* picLoading = nullptr;
    std::string icon;
  };

  // The player's id (PlayerInfo.ID).
  static inline int PlayerId = 1001;

  UIMatchingResultView();
  ~UIMatchingResultView() override;

  void InitView() override;
  void Open(const UIValues& values) override;
  void OpenAnimationCallBack() override;
  void OnDisActive() override;

  platform::Text* lblTime = nullptr;
  // Empty; once the countdown is over and the versus pack is not there yet
  // (in the browser), why the round waits (PackWaitText).
  platform::Text* lblWait = nullptr;
  std::array<PlayerSlot, kSlots> slots;
  platform::Color selfColor{0.549f, 0.757f, 0.780f, 1};
  platform::Color otherColor{0.086f, 0.282f, 0.475f, 1};
  int timer = 3;

 private:
  platform::Task<void> YieldTimer();
  platform::Task<void> YieldRobotHead(int slot, std::string icon);
  void StopRoutines();

  platform::TaskHandle timerTask;
  std::array<platform::TaskHandle, kSlots> headTasks;
  platform::TaskHandle startGame;
  platform::RoutineScope routines_;  // the last member: stopped first
};
