/*
 * Indexes reward rows by ID and parses a row's Reward cell only when asked, so a malformed cell
 * surfaces in GetReward, not while the table is built.
 */
#include "tables/modules/RewardPoolDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"
#include "tables/TableDataError.h"

#include <string>

tsl::ordered_map<std::int32_t, std::int32_t> RewardPoolDataItem::GetReward() const {
  try {
    tsl::ordered_map<std::int32_t, std::int32_t> reward;
    // A new key starts at 0, so counts 2 and 3 for one item give 5.
    for (auto [itemId, count] : TableCells::SplitPairList(DataTemp->Reward)) reward[itemId] += count;
    return reward;
  } catch (const TableDataError& error) {
    // Adds the row ID and field, since the parser is given only the cell text.
    throw TableDataError("RewardPool_Item ID " + std::to_string(DataTemp->ID) +
                         ", field Reward: " + error.what());
  }
}

RewardPoolDataModule::RewardPoolDataModule()
    : RewardPoolDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetRewardPool_ItemModelInstance)) {}

RewardPoolDataModule::RewardPoolDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const RewardPool_Item& row) { return row.ID; });
}
