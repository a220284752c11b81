// LevelPoolDataModule: the pools of find levels (LevelPool_Item table, one row
// per member), and the draw of levels from a pool without repetition.
//
//   auto pools = DataModuleManger::getInstance().GetDataModule<LevelPoolDataModule>();
//   std::optional<std::vector<int32_t>> levels = pools->GetLevel(7, 2, previousLevels);
//   // two distinct members of pool 7 not in previousLevels; 0 where the pool ran out;
//   // nothing when pool 7 does not exist
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/LevelPool_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class LevelPoolDataItem : public DataItemBase<LevelPool_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class LevelPoolDataModule : public DataModuleBase<LevelPoolDataModule, LevelPool_Item, LevelPoolDataItem> {
 public:
  static constexpr std::string_view ClassName = "LevelPoolDataModule";

  LevelPoolDataModule();
  explicit LevelPoolDataModule(const Rows& rows);

  // `count` level ids drawn uniformly without repetition from the pool, after
  // taking one occurrence of each `removeLevel` value out of it; places the
  // pool cannot fill hold 0. A negative count gives an empty list.
  std::optional<std::vector<std::int32_t>> GetLevel(std::int32_t levelPool, std::int32_t count,
                                                    std::span<const std::int32_t> removeLevel = {}) const;

  tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> dicPool;
};
