// NewUserGuideDataModule: the new-user guide sequences (NewUserGuide_Item
// table), each with its steps split out of Contain.
//
//   auto guides = DataModuleManger::getInstance().GetDataModule<NewUserGuideDataModule>();
//   for (int stepId : guides->GetItemDataById(1)->listContain) Show(stepId);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/NewUserGuide_Item.h"

#include <cstdint>
#include <string_view>
#include <vector>

class NewUserGuideDataItem : public DataItemBase<NewUserGuide_Item> {
 public:
  explicit NewUserGuideDataItem(std::shared_ptr<const NewUserGuide_Item> row);

  std::vector<std::int32_t> listContain;
};

class NewUserGuideDataModule
    : public DataModuleBase<NewUserGuideDataModule, NewUserGuide_Item, NewUserGuideDataItem> {
 public:
  static constexpr std::string_view ClassName = "NewUserGuideDataModule";

  NewUserGuideDataModule();
  explicit NewUserGuideDataModule(const Rows& rows);

  ItemPtr GetItemDataById(std::int32_t id) const { return GetData(id); }
  // The number of distinct ids.
  std::int32_t GetCount() const { return static_cast<std::int32_t>(dicData.size()); }
};
