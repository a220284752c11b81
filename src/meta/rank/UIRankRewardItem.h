// UIRankRewardItem: one row of the reward view: the segment's badge and
// points, its two rewards, and the claim button while the player's segment
// has reached the row and it is not claimed this season. A claimed row shows
// the received mark with its rewards greyed. Claiming without the network
// shows the no-network box and pays nothing.
//
//   item->Refresh(row);   // from UIRankRewardView, once per row
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/RankRewardDataModule.h"
#include "tables/modules/SegmentDataModule.h"
#include "ui/UIBase.h"

#include <array>
#include <memory>

class UIRankRewardItem : public platform::Component {
 public:
  static constexpr const char* ClassName = "UIRankRewardItem";

  struct RewardSlot {
    platform::Node* node = nullptr;
    platform::Image* picRewardIcon = nullptr;
    platform::Text* lblRewardNum = nullptr;
  };

  void Awake() override;
  void Refresh(std::shared_ptr<RankRewardDataItem> row);

  platform::Image* picSegmentIcon = nullptr;
  platform::Text* lblScore = nullptr;
  platform::Button* btnReward = nullptr;
  std::array<RewardSlot, 2> rewardSlots;
  platform::Node* received = nullptr;
  std::shared_ptr<RankRewardDataItem> _rankRewardDataItem;
  std::shared_ptr<SegmentDataItem> _segmentDataItem;

 private:
  void OnReward();
};
