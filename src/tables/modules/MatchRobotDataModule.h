// MatchRobotDataModule: which robot levels a versus match draws from, by the
// player's rank position (MatchRobot_Item table).
//
// A row covers the positions UserIndexMax <= position < UserIndexMin: the
// column names are the other way round from what they hold.
//
//   auto rule = DataModuleManger::getInstance().GetDataModule<MatchRobotDataModule>()
//                   ->GetDataByPlayerIndexRange(player.RankIndex);    // nullptr if no row covers it
//   if (rule) Draw(rule->listRobotId, rule->listRobotWeight);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/MatchRobot_Item.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class MatchRobotDataItem : public DataItemBase<MatchRobot_Item> {
 public:
  explicit MatchRobotDataItem(std::shared_ptr<const MatchRobot_Item> row);

  std::vector<std::int32_t> listRobotId;
  std::vector<std::int32_t> listRobotWeight;
};

class MatchRobotDataModule
    : public DataModuleBase<MatchRobotDataModule, MatchRobot_Item, MatchRobotDataItem> {
 public:
  static constexpr std::string_view ClassName = "MatchRobotDataModule";

  MatchRobotDataModule();
  explicit MatchRobotDataModule(const Rows& rows);

  // The first row, in map order, whose range holds `playerIndex`; nullptr if none.
  std::shared_ptr<MatchRobotDataItem> GetDataByPlayerIndexRange(std::int32_t playerIndex) const;
};
