// SegmentDataModule: the season score segments (Segment_Item table).
//
//   auto segments = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>();
//   auto segment = segments->GetDataByScore(player.Score);   // ScoreMin <= score < ScoreMax, else the last
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Segment_Item.h"

#include <cstdint>
#include <string_view>

class SegmentDataItem : public DataItemBase<Segment_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class SegmentDataModule : public DataModuleBase<SegmentDataModule, Segment_Item, SegmentDataItem> {
 public:
  static constexpr std::string_view ClassName = "SegmentDataModule";

  SegmentDataModule();
  explicit SegmentDataModule(const Rows& rows);

  // The first segment, in table order, whose range holds `score`; the last
  // segment when none does; nullptr only for an empty table (logged as an error).
  ItemPtr GetDataByScore(std::int32_t score) const;
};
