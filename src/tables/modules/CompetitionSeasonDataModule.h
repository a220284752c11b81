// CompetitionSeasonDataModule: the season end times (CompetitionSeason_Item
// table), each as seconds since 1970 and as a local date-time.
//
//   auto seasons = DataModuleManger::getInstance().GetDataModule<CompetitionSeasonDataModule>();
//   auto season = seasons->GetLastTime(platform::DateTime::Now());   // first season not yet over
//   if (season) ShowCountdown(season->DateTime - platform::DateTime::Now());
//
// GetData(id) always answers nullptr here: the module keeps no id map.
#pragma once

#include "platform/core/DateTime.h"
#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/CompetitionSeason_Item.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CompetitionSeasonDataItem : public DataItemBase<CompetitionSeason_Item> {
 public:
  // Throws TableDataError when Time is not a decimal integer.
  explicit CompetitionSeasonDataItem(std::shared_ptr<const CompetitionSeason_Item> row);

  std::int64_t TimeStamp = 0;
  platform::DateTime DateTime;  // local time
};

class CompetitionSeasonDataModule
    : public DataModuleBase<CompetitionSeasonDataModule, CompetitionSeason_Item, CompetitionSeasonDataItem> {
 public:
  static constexpr std::string_view ClassName = "CompetitionSeasonDataModule";
  // 1970-01-01 00:00:00, universal time: what Time counts from.
  static const platform::DateTime StartDateTime;

  CompetitionSeasonDataModule();
  explicit CompetitionSeasonDataModule(const Rows& rows);

  // The first season, in table order, whose end is not earlier than `curTime`
  // (compared by ticks); nullptr if none.
  ItemPtr GetLastTime(platform::DateTime curTime) const;
};
