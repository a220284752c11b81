/*
 * Turns reward rows into items with a parsed map from item id to count, and picks rewards for a
 * segment by scanning the items in table order. The parsing happens when an item is constructed,
 * so a bad Reward cell fails there and not at lookup.
 */
#include "tables/modules/RankRewardDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"
#include "tables/TableDataError.h"

#include <algorithm>
#include <string>

std::int32_t RankRewardDataModule::MaxRewardId = 0;

RankRewardDataItem::RankRewardDataItem(std::shared_ptr<const RankReward_Item> row)
    : DataItemBase(std::move(row)) {
  TableDataError::InField("Reward", [this] {
    for (auto [itemId, count] : TableCells::SplitPairList(DataTemp->Reward)) {
      if (!DicReward.emplace(itemId, count).second) {
        throw TableDataError("repeated item id " + std::to_string(itemId) + " in \"" + DataTemp->Reward +
                             "\"");
      }
    }
  });
}

RankRewardDataModule::RankRewardDataModule()
    : RankRewardDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetRankReward_ItemModelInstance)) {}

RankRewardDataModule::RankRewardDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const RankReward_Item& row) { return row.ID; });
  // The static outlives any one module, so it restarts at 0 for each table built.
  MaxRewardId = 0;
  for (const ItemPtr& item : listData) MaxRewardId = std::max(MaxRewardId, item->DataTemp->ID);
}

std::vector<RankRewardDataModule::ItemPtr> RankRewardDataModule::GetRankRewardList(
    std::int32_t segment) const {
  std::vector<ItemPtr> list;
  for (const ItemPtr& item : listData) {
    if (item->DataTemp->Segment <= segment) list.push_back(item);
  }
  return list;
}

// Table order decides: with Segments 3, 2, 1 and an argument of 2 this returns the row with 2, but
// with 1 listed first it would return 1.
RankRewardDataModule::ItemPtr RankRewardDataModule::GerBestRankReward(std::int32_t segment) const {
  for (const ItemPtr& item : listData) {
    if (item->DataTemp->Segment <= segment) return item;
  }
  return nullptr;
}
