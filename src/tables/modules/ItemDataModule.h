// ItemDataModule: items and resources by id, wrapping the Item_Item table.
//
//   auto module = DataModuleManger::getInstance().GetDataModule<ItemDataModule>();
//   std::shared_ptr<ItemDataItem> item = module->GetData(1);   // nullptr for an unknown id
//   for (const auto& each : module->listData) Use(*each->DataTemp);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Item_Item.h"

#include <string_view>

class ItemDataItem : public DataItemBase<Item_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class ItemDataModule : public DataModuleBase<ItemDataModule, Item_Item, ItemDataItem> {
 public:
  static constexpr std::string_view ClassName = "ItemDataModule";

  // From the table model of the registry's LocalModelManager.
  ItemDataModule();
  explicit ItemDataModule(const Rows& rows);
};
