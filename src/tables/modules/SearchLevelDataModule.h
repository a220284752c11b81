// SearchLevelDataModule: the search games by chapter and difficulty level
// (SearchLevel_Item table, one row per level of a chapter).
//
//   auto search = DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>();
//   auto level = search->GetData(chapterId, 2);               // nullptr if absent
//   int rangeId = level->DicDistribution.at(SearchGrade::Normal);
//   auto reward = level->GetReward();                          // through RewardPoolDataModule
//
// GetData(id) with one argument always answers nullptr: the id map of the base
// stays empty and the module keeps its own map by chapter and level.
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/TableEnums.h"
#include "tables/rows/SearchLevel_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

class SearchLevelDataItem : public DataItemBase<SearchLevel_Item> {
 public:
  // Throws TableDataError for a malformed pair in ElementDistribution.
  explicit SearchLevelDataItem(std::shared_ptr<const SearchLevel_Item> row);

  // The Reward bundle of the registered RewardPoolDataModule, parsed anew;
  // throws TableDataError when the bundle does not exist or is malformed.
  tsl::ordered_map<std::int32_t, std::int32_t> GetReward() const;

  // Grade -> Range_Item id; a repeated grade keeps the later id.
  std::map<SearchGrade, std::int32_t> DicDistribution;
};

class SearchLevelDataModule
    : public DataModuleBase<SearchLevelDataModule, SearchLevel_Item, SearchLevelDataItem> {
 public:
  static constexpr std::string_view ClassName = "SearchLevelDataModule";

  SearchLevelDataModule();
  explicit SearchLevelDataModule(const Rows& rows);

  using DataModuleBase::GetData;
  // The level `difficult` of chapter `id`, or nullptr.
  ItemPtr GetData(std::int32_t id, std::int32_t difficult) const;

  // Chapter id -> (difficulty level -> item); hides the base's id map on purpose.
  tsl::ordered_map<std::int32_t, tsl::ordered_map<std::int32_t, ItemPtr>> dicData;
};
