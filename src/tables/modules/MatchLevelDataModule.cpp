/*
 * Leads from a player's rank to a table row, and from that row's LevelPool to a random draw of
 * levels. GetLevelID gets the row from GetLevelRow and hands the draw to the LevelPoolDataModule
 * found in the registry at call time, so that module must be registered by then.
 */
#include "tables/modules/MatchLevelDataModule.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/modules/LevelPoolDataModule.h"

MatchLevelDataModule::MatchLevelDataModule()
    : MatchLevelDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetMatchLevel_ItemModelInstance)) {}

MatchLevelDataModule::MatchLevelDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const MatchLevel_Item& row) { return row.id; });
}

std::shared_ptr<MatchLevelDataItem> MatchLevelDataModule::GetLevelRow(std::int32_t rank) const {
  if (dicData.empty()) {
    platform::Log::Error("MatchLevelDataModule: MatchLevel_Item has no rows to draw levels from");
    return nullptr;
  }
  ItemPtr candidate;
  // The loop runs on after a match, so the later of two overlapping rows wins: with ranges 0 to 10
  // and 5 to 20, rank 7 takes the second.
  for (const auto& [id, item] : dicData) {
    if (item->IsUserIndex(rank)) candidate = item;
  }
  // A rank outside the ranges gets the last row; back() relies on the empty check above.
  return candidate ? candidate : dicData.back().second;
}

std::optional<std::vector<std::int32_t>> MatchLevelDataModule::GetLevelID(
    std::int32_t rank, std::int32_t count, std::span<const std::int32_t> removeLevel) const {
  const ItemPtr row = GetLevelRow(rank);
  if (!row) return std::nullopt;
  auto pools = DataModuleManger::getInstance().GetDataModule<LevelPoolDataModule>();
  if (!pools) {
    platform::Log::Error("MatchLevelDataModule: LevelPoolDataModule is not registered");
    return std::nullopt;
  }
  return pools->GetLevel(row->DataTemp->LevelPool, count, removeLevel);
}
