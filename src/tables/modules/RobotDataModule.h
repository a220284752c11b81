// RobotDataModule: the robot opponents of the Robot_Item table, grouped by
// level, each with its behaviour scripts looked up once when it is built.
//
// The behaviours come from the registered RobotBehaverDataModule, so that
// module must be registered first; a behaviour id without a row leaves an
// empty slot (nullptr) in listRobotBehaver.
//
//   auto robots = DataModuleManger::getInstance().GetDataModule<RobotDataModule>();
//   for (const auto& robot : robots->GetListRobotByLevel(2)) Consider(robot->DataTemp->Name);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/modules/RobotBehaverDataModule.h"
#include "tables/rows/Robot_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class RobotDataItem : public DataItemBase<Robot_Item> {
 public:
  explicit RobotDataItem(std::shared_ptr<const Robot_Item> row);

  std::vector<std::shared_ptr<RobotBehaverDataItem>> listRobotBehaver;
};

class RobotDataModule : public DataModuleBase<RobotDataModule, Robot_Item, RobotDataItem> {
 public:
  static constexpr std::string_view ClassName = "RobotDataModule";

  RobotDataModule();
  explicit RobotDataModule(const Rows& rows);

  // The robots of `level` in table order; an empty list when the level has none.
  std::vector<std::shared_ptr<RobotDataItem>> GetListRobotByLevel(std::int32_t level) const;

  tsl::ordered_map<std::int32_t, std::vector<std::shared_ptr<RobotDataItem>>> dicLevel;
};
