// RangeDataModule: the numeric ranges of the Range_Item table, from which
// search levels draw their element counts.
//
//   auto ranges = DataModuleManger::getInstance().GetDataModule<RangeDataModule>();
//   if (auto range = ranges->GetData(rangeId)) total = range->GetRandom();   // Min..Max, both included
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Range_Item.h"

#include <cstdint>
#include <string_view>

class RangeDataItem : public DataItemBase<Range_Item> {
 public:
  using DataItemBase::DataItemBase;

  // Uniform in [Min, Max] from the shared generator; Min when Max is below it.
  std::int32_t GetRandom() const;
};

class RangeDataModule : public DataModuleBase<RangeDataModule, Range_Item, RangeDataItem> {
 public:
  static constexpr std::string_view ClassName = "RangeDataModule";

  RangeDataModule();
  explicit RangeDataModule(const Rows& rows);
};
