/*
 * Builds the robots with their behaviours resolved to shared items, then groups the same robot
 * items by level beside the ID index. A lookup by level returns a copy of the group's list, whose
 * entries still point to the module's own items.
 */
#include "tables/modules/RobotDataModule.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "tables/TableCells.h"

RobotDataItem::RobotDataItem(std::shared_ptr<const Robot_Item> row) : DataItemBase(std::move(row)) {
  const std::vector<std::int32_t> ids = TableCells::SplitListInfo(DataTemp->RobotBehaver, ',');
  auto behavers = DataModuleManger::getInstance().GetDataModule<RobotBehaverDataModule>();
  if (!behavers && !ids.empty()) {
    platform::Log::Warning("RobotDataItem {}: RobotBehaverDataModule is not registered", DataTemp->ID);
  }
  // One slot is pushed per id even when it is null, so positions match the id list: ids 4, 9 with
  // 9 unknown give {item 4, nullptr}.
  for (std::int32_t id : ids) {
    listRobotBehaver.push_back(behavers ? behavers->GetData(id) : nullptr);
  }
}

RobotDataModule::RobotDataModule()
    : RobotDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetRobot_ItemModelInstance)) {}

RobotDataModule::RobotDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Robot_Item& row) { return row.ID; });
  for (const ItemPtr& item : listData) {
    dicLevel[item->DataTemp->RobotLevel].push_back(item);
  }
}

std::vector<std::shared_ptr<RobotDataItem>> RobotDataModule::GetListRobotByLevel(std::int32_t level) const {
  auto found = dicLevel.find(level);
  return found == dicLevel.end() ? std::vector<std::shared_ptr<RobotDataItem>>{} : found->second;
}
