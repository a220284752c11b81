// RewardPoolDataModule: the reward bundles of the RewardPool_Item table.
//
//   auto pools = DataModuleManger::getInstance().GetDataModule<RewardPoolDataModule>();
//   for (auto [itemId, count] : pools->GetData(5)->GetReward()) player.AddRes(itemId, count);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/RewardPool_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string_view>

class RewardPoolDataItem : public DataItemBase<RewardPool_Item> {
 public:
  using DataItemBase::DataItemBase;

  // Item id -> count from the pair list Reward, parsed on every call; counts of
  // a repeated item add up. A malformed Reward throws TableDataError.
  tsl::ordered_map<std::int32_t, std::int32_t> GetReward() const;
};

class RewardPoolDataModule
    : public DataModuleBase<RewardPoolDataModule, RewardPool_Item, RewardPoolDataItem> {
 public:
  static constexpr std::string_view ClassName = "RewardPoolDataModule";

  RewardPoolDataModule();
  explicit RewardPoolDataModule(const Rows& rows);
};
