// MatchLevelDataModule: which level pool a versus round draws its find levels
// from, by the player's rank position (MatchLevel_Item table).
//
// A row covers UserIndexMax <= rank < UserIndexMin. The draw itself goes to
// the registered LevelPoolDataModule.
//
//   auto match = DataModuleManger::getInstance().GetDataModule<MatchLevelDataModule>();
//   std::optional<std::vector<int32_t>> levels = match->GetLevelID(player.RankIndex, 2, lastRound);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/MatchLevel_Item.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class MatchLevelDataItem : public DataItemBase<MatchLevel_Item> {
 public:
  using DataItemBase::DataItemBase;

  bool IsUserIndex(std::int32_t rank) const {
    return DataTemp->UserIndexMax <= rank && rank < DataTemp->UserIndexMin;
  }
};

class MatchLevelDataModule
    : public DataModuleBase<MatchLevelDataModule, MatchLevel_Item, MatchLevelDataItem> {
 public:
  static constexpr std::string_view ClassName = "MatchLevelDataModule";

  MatchLevelDataModule();
  explicit MatchLevelDataModule(const Rows& rows);

  // The last row (in map order) whose range holds `rank`, else the last row;
  // nullptr only for an empty table (logged as an error).
  std::shared_ptr<MatchLevelDataItem> GetLevelRow(std::int32_t rank) const;

  // `count` levels drawn from the pool of GetLevelRow(rank) (see
  // LevelPoolDataModule::GetLevel); nothing for an empty table, an unknown
  // pool or a missing LevelPoolDataModule.
  std::optional<std::vector<std::int32_t>> GetLevelID(std::int32_t rank, std::int32_t count,
                                                      std::span<const std::int32_t> removeLevel = {}) const;
};
