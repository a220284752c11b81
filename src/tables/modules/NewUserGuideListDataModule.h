// NewUserGuideListDataModule: the steps of the new-user guides
// (NewUserGuideList_Item table).
//
//   auto steps = DataModuleManger::getInstance().GetDataModule<NewUserGuideListDataModule>();
//   if (auto step = steps->GetItemDataById(stepId)) Highlight(step->DataTemp->UIName);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/NewUserGuideList_Item.h"

#include <cstdint>
#include <string_view>

class NewUserGuideListDataItem : public DataItemBase<NewUserGuideList_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class NewUserGuideListDataModule
    : public DataModuleBase<NewUserGuideListDataModule, NewUserGuideList_Item, NewUserGuideListDataItem> {
 public:
  static constexpr std::string_view ClassName = "NewUserGuideListDataModule";

  NewUserGuideListDataModule();
  explicit NewUserGuideListDataModule(const Rows& rows);

  ItemPtr GetItemDataById(std::int32_t id) const { return GetData(id); }
  // The number of distinct ids.
  std::int32_t GetCount() const { return static_cast<std::int32_t>(dicData.size()); }
};
