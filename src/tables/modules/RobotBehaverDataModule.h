// RobotBehaverDataModule: the robot behaviour scripts of the RobotBehaver_Item
// table: what a behaviour does and in which time windows of a round it acts.
//
//   auto behaver = DataModuleManger::getInstance().GetDataModule<RobotBehaverDataModule>()->GetData(7);
//   bool acts = behaver->ListBehavior[window] == 1;
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/TableEnums.h"
#include "tables/rows/RobotBehaver_Item.h"

#include <cstdint>
#include <string_view>
#include <vector>

class RobotBehaverDataItem : public DataItemBase<RobotBehaver_Item> {
 public:
  explicit RobotBehaverDataItem(std::shared_ptr<const RobotBehaver_Item> row);

  RobotBehaverType BehaverType;
  std::vector<std::int32_t> ListBehavior;
};

class RobotBehaverDataModule
    : public DataModuleBase<RobotBehaverDataModule, RobotBehaver_Item, RobotBehaverDataItem> {
 public:
  static constexpr std::string_view ClassName = "RobotBehaverDataModule";

  RobotBehaverDataModule();
  explicit RobotBehaverDataModule(const Rows& rows);
};
