// RankRewardDataModule: the season rewards by segment (RankReward_Item table).
//
//   auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
//   auto best = rewards->GerBestRankReward(player.Segment);      // first row with Segment <= 3
//   for (auto [itemId, count] : best->DicReward) player.AddRes(itemId, count);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/RankReward_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class RankRewardDataItem : public DataItemBase<RankReward_Item> {
 public:
  // Throws TableDataError for a malformed pair or a repeated item id in Reward.
  explicit RankRewardDataItem(std::shared_ptr<const RankReward_Item> row);

  tsl::ordered_map<std::int32_t, std::int32_t> DicReward;
};

class RankRewardDataModule
    : public DataModuleBase<RankRewardDataModule, RankReward_Item, RankRewardDataItem> {
 public:
  static constexpr std::string_view ClassName = "RankRewardDataModule";

  // The largest row ID of the table last built (0 for none).
  static std::int32_t MaxRewardId;

  RankRewardDataModule();
  explicit RankRewardDataModule(const Rows& rows);

  // Every reward with Segment <= `segment`, in table order.
  std::vector<ItemPtr> GetRankRewardList(std::int32_t segment) const;
  // The first reward, in table order, with Segment <= `segment`; nullptr if none.
  ItemPtr GerBestRankReward(std::int32_t segment) const;
};
