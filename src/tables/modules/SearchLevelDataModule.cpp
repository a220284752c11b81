/*
 * Keeps the levels in a two-step map, chapter and then difficulty, filled once from the table. An
 * item parses its distribution on construction but resolves its reward through
 * RewardPoolDataModule on each call, so that module must be registered before GetReward is called,
 * not before the levels are built.
 */
#include "tables/modules/SearchLevelDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"
#include "tables/TableDataError.h"
#include "tables/modules/RewardPoolDataModule.h"

#include <string>

SearchLevelDataItem::SearchLevelDataItem(std::shared_ptr<const SearchLevel_Item> row)
    : DataItemBase(std::move(row)) {
  TableDataError::InField("ElementDistribution", [this] {
    for (auto [grade, rangeId] : TableCells::SplitPairList(DataTemp->ElementDistribution)) {
      DicDistribution[static_cast<SearchGrade>(grade)] = rangeId;
    }
  });
}

tsl::ordered_map<std::int32_t, std::int32_t> SearchLevelDataItem::GetReward() const {
  auto pools = DataModuleManger::getInstance().GetDataModule<RewardPoolDataModule>();
  // An unregistered module and an unknown pool id both end as null and share the error below.
  auto pool = pools ? pools->GetData(DataTemp->Reward) : nullptr;
  if (!pool) {
    throw TableDataError("SearchLevel_Item chapter " + std::to_string(DataTemp->ChapterID) + " level " +
                         std::to_string(DataTemp->Difficult) + ", field Reward: no RewardPool_Item " +
                         std::to_string(DataTemp->Reward));
  }
  return pool->GetReward();
}

SearchLevelDataModule::SearchLevelDataModule()
    : SearchLevelDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetSearchLevel_ItemModelInstance)) {}

SearchLevelDataModule::SearchLevelDataModule(const Rows& rows) : DataModuleBase(rows) {
  for (const ItemPtr& item : listData) {
    // A second row for the same chapter and level replaces the first here, while listData keeps
    // both.
    dicData[item->DataTemp->ChapterID][item->DataTemp->Difficult] = item;
  }
}

SearchLevelDataModule::ItemPtr SearchLevelDataModule::GetData(std::int32_t id, std::int32_t difficult) const {
  auto chapter = dicData.find(id);
  if (chapter == dicData.end()) return nullptr;
  auto level = chapter->second.find(difficult);
  return level == chapter->second.end() ? nullptr : level->second;
}
