// SearchElementDataModule: search element groups by group index, wrapping the SearchElement_Item table.
//
//   auto module = DataModuleManger::getInstance().GetDataModule<SearchElementDataModule>();
//   std::shared_ptr<SearchElementDataItem> item = module->GetData(1);   // nullptr for an unknown id
//   for (const auto& each : module->listData) Use(*each->DataTemp);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/SearchElement_Item.h"

#include <string_view>

class SearchElementDataItem : public DataItemBase<SearchElement_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class SearchElementDataModule
    : public DataModuleBase<SearchElementDataModule, SearchElement_Item, SearchElementDataItem> {
 public:
  static constexpr std::string_view ClassName = "SearchElementDataModule";

  // From the table model of the registry's LocalModelManager.
  SearchElementDataModule();
  explicit SearchElementDataModule(const Rows& rows);
};
