/*
 * Parses each behaviour row once into an enum value and a list of integers, and indexes the rows
 * by ID.
 */
#include "tables/modules/RobotBehaverDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

// Members are initialised after the base, so they read the row through DataTemp; `row` itself is
// already moved from.
RobotBehaverDataItem::RobotBehaverDataItem(std::shared_ptr<const RobotBehaver_Item> row)
    : DataItemBase(std::move(row)),
      BehaverType(static_cast<RobotBehaverType>(DataTemp->behaviorType)),
      ListBehavior(TableCells::SplitListInfo(DataTemp->behavior, ',')) {}

RobotBehaverDataModule::RobotBehaverDataModule()
    : RobotBehaverDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetRobotBehaver_ItemModelInstance)) {}

RobotBehaverDataModule::RobotBehaverDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const RobotBehaver_Item& row) { return row.ID; });
}
