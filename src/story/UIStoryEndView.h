// UIStoryEndView: the case is solved. A first completion shows the chapter's
// rewards (at most two slots, "RewardItem1" and "RewardItem2", each with
// lblName, lblNum and picRewardIcon); a replay shows the already-received
// group instead. Both buttons close the view and lead back to the main view.
//
//   UIStoryEndView* end = co_await UIManager::getInstance().Open<UIStoryEndView>();
//   end->RefreshInfo(/*isComplete=*/false, chapterId);
//
// Leaving goes to the main view exactly once: a room still held is released
// as an exit without the show-opera flag (which would play the chapter
// game's back opera again), and otherwise the main view is opened directly.
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <array>

class UIStoryEndView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIStoryEndView";
  static constexpr int kRewardSlots = 2;

  struct RewardItem {
    platform::Node* root = nullptr;
    platform::Text* lblName = nullptr;
    platform::Text* lblNum = nullptr;
    platform::Image* picRewardIcon = nullptr;
  };

  UIStoryEndView();

  void InitView() override;
  void RefreshInfo(bool isComplete, int chapterId);
  void OnBtnClose();

  platform::Node* groupReceived = nullptr;
  platform::Node* groupReward = nullptr;
  platform::Text* lblDes = nullptr;
  platform::Text* lblChapterName = nullptr;
  platform::Image* picBg = nullptr;
  platform::Button* btnClose = nullptr;
  platform::Button* btnConfirm = nullptr;
  std::array<RewardItem, kRewardSlots> listRewardItem;

 private:
  void ShowReward(RewardItem& slot, int itemId, int num);
  bool leaving = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};
