// LevelDataModule: find levels by id, wrapping the Level_Item table.
//
//   auto module = DataModuleManger::getInstance().GetDataModule<LevelDataModule>();
//   std::shared_ptr<LevelDataItem> item = module->GetData(1);   // nullptr for an unknown id
//   for (const auto& each : module->listData) Use(*each->DataTemp);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Level_Item.h"

#include <string_view>

class LevelDataItem : public DataItemBase<Level_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class LevelDataModule : public DataModuleBase<LevelDataModule, Level_Item, LevelDataItem> {
 public:
  static constexpr std::string_view ClassName = "LevelDataModule";

  // From the table model of the registry's LocalModelManager.
  LevelDataModule();
  explicit LevelDataModule(const Rows& rows);
};
