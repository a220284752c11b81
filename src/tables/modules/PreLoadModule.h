// PreLoadModule: the views opened ahead of use, wrapping the PreLoad_LevelInfo table.
//
//   auto module = DataModuleManger::getInstance().GetDataModule<PreLoadModule>();
//   std::shared_ptr<PreLoadItem> item = module->GetData(1);   // nullptr for an unknown id
//   for (const auto& each : module->listData) Use(*each->DataTemp);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/PreLoad_LevelInfo.h"

#include <string_view>

class PreLoadItem : public DataItemBase<PreLoad_LevelInfo> {
 public:
  using DataItemBase::DataItemBase;
};

class PreLoadModule : public DataModuleBase<PreLoadModule, PreLoad_LevelInfo, PreLoadItem> {
 public:
  static constexpr std::string_view ClassName = "PreLoadModule";

  // From the table model of the registry's LocalModelManager.
  PreLoadModule();
  explicit PreLoadModule(const Rows& rows);
};
