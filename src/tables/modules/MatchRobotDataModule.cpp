/*
 * Splits the robot ids and weights of each row into lists, and finds the row whose range covers a
 * player's position.
 */
#include "tables/modules/MatchRobotDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

MatchRobotDataItem::MatchRobotDataItem(std::shared_ptr<const MatchRobot_Item> row)
    : DataItemBase(std::move(row)),
      listRobotId(TableCells::SplitListInfo(DataTemp->RobotID, ',')),
      listRobotWeight(TableCells::SplitListInfo(DataTemp->RobotWeight, ',')) {}

MatchRobotDataModule::MatchRobotDataModule()
    : MatchRobotDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetMatchRobot_ItemModelInstance)) {}

MatchRobotDataModule::MatchRobotDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const MatchRobot_Item& row) { return row.ID; });
}

std::shared_ptr<MatchRobotDataItem> MatchRobotDataModule::GetDataByPlayerIndexRange(
    std::int32_t playerIndex) const {
  for (const auto& [id, item] : dicData) {
    // The upper bound is excluded: UserIndexMax 1 and UserIndexMin 11 cover positions 1 to 10.
    // Where ranges overlap the first row wins, unlike MatchLevelDataModule::GetLevelRow, which
    // takes the last.
    if (item->DataTemp->UserIndexMax <= playerIndex && playerIndex < item->DataTemp->UserIndexMin)
      return item;
  }
  return nullptr;
}
