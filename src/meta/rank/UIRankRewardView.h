// UIRankRewardView: the season's rewards, one row per segment, with the
// player's badge and points on top and the next reward to reach. Opened from
// the rank page's rewards button; the list scrolls to the player's best row.
//
//   co_await UIManager::getInstance().Open<UIRankRewardView>();
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/RankRewardDataModule.h"
#include "ui/UIBase.h"

#include <memory>
#include <string>
#include <vector>

class UIRankRewardItem;

class UIRankRewardView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIRankRewardView";
  // Units of the list per reward row.
  static constexpr float kRowHeight = 135;

  UIRankRewardView() {
    Bind(picSegmentIcon, "picSegmentIcon");
    Bind(lblScoreValue, "lblScoreValue");
    Bind(lblNextRewardRankValue, "lblNextRewardRankValue");
    Bind(content, "content");
    Bind(btnClose, "btnClose");
  }

  void InitView() override;
  void Open(const UIValues& values) override;

  // The text of the next reward: the first segment's name with no reward
  // yet, "已是最高奖励" on the best row, else the next row's segment name.
  static std::string NextRewardText(const RankRewardDataItem* best);

  platform::Image* picSegmentIcon = nullptr;
  platform::Text* lblScoreValue = nullptr;
  platform::Text* lblNextRewardRankValue = nullptr;
  platform::Node* content = nullptr;
  platform::Button* btnClose = nullptr;
  std::shared_ptr<RankRewardDataItem> rankRewardDataItem;
  std::vector<platform::Ref<UIRankRewardItem>> listItem;

 private:
  platform::Task<void> YieldList();
  platform::RoutineScope routines_;  // the last member: stopped first
};
