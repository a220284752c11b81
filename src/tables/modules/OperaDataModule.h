// OperaDataModule: the dialogue lines of the Opera_Item table.
//
//   auto line = DataModuleManger::getInstance().GetDataModule<OperaDataModule>()->GetData(3001);
//   if (line->operaType == OperaType::Talk) ShowSpeaker(line->DataTemp->PersonName);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/TableEnums.h"
#include "tables/rows/Opera_Item.h"

#include <string_view>

// Keeps the row's type number as an enum beside the raw row, so callers can test it by name while
// the other columns are still read through DataTemp.
class OperaDataItem : public DataItemBase<Opera_Item> {
 public:
  // The base is built before operaType, so DataTemp is ready here. The cast does no range check:
  // an unknown number raises no error.
  explicit OperaDataItem(std::shared_ptr<const Opera_Item> row)
      : DataItemBase(std::move(row)), operaType(static_cast<::OperaType>(DataTemp->OperaType)) {}

  ::OperaType operaType;
};

class OperaDataModule : public DataModuleBase<OperaDataModule, Opera_Item, OperaDataItem> {
 public:
  static constexpr std::string_view ClassName = "OperaDataModule";

  OperaDataModule();
  explicit OperaDataModule(const Rows& rows);
};
