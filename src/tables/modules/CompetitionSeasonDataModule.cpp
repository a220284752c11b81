/*
 * Turns the Time text of each season into seconds and a local date-time, and finds the first
 * season still open at a given moment. Parsing is done in the item constructor, so GetLastTime
 * only compares finished values. The rows are not indexed by id and are searched in table order.
 */
#include "tables/modules/CompetitionSeasonDataModule.h"

#include "platform/core/TimeSpan.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"
#include "tables/TableDataError.h"

const platform::DateTime CompetitionSeasonDataModule::StartDateTime(platform::DateTime::kUnixEpochTicks,
                                                                    platform::DateTimeKind::Utc);

CompetitionSeasonDataItem::CompetitionSeasonDataItem(std::shared_ptr<const CompetitionSeason_Item> row)
    : DataItemBase(std::move(row)) {
  const std::optional<std::int64_t> seconds = TableCells::ParseLong(DataTemp->Time);
  // A Time of 0 is a valid value; only text that does not parse ends here.
  if (!seconds) throw TableDataError("field Time: \"" + DataTemp->Time + "\" is not a number");
  TimeStamp = *seconds;
  // FromUnixSeconds is StartDateTime plus the seconds, clamped to the calendar.
  DateTime = platform::DateTime::FromUnixSeconds(TimeStamp).ToLocalTime();
}

CompetitionSeasonDataModule::CompetitionSeasonDataModule()
    : CompetitionSeasonDataModule(DataModuleManger::ShareRows(&LocalModelManager::GetCompetitionSeason_ItemModelInstance)) {}

CompetitionSeasonDataModule::CompetitionSeasonDataModule(const Rows& rows) : DataModuleBase(rows) {}

CompetitionSeasonDataModule::ItemPtr CompetitionSeasonDataModule::GetLastTime(
    platform::DateTime curTime) const {
  for (const ItemPtr& item : listData) {
    // Ticks carry no time zone, so curTime must be local like item->DateTime. An end equal to
    // curTime still matches. The match is the nearest end only when the rows are sorted by
    // ascending Time.
    if (item->DateTime.Ticks() >= curTime.Ticks()) return item;
  }
  return nullptr;
}
