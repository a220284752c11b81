// HeadDataModule: the selectable heads (Head_Item table).
//
//   auto head = DataModuleManger::getInstance().GetDataModule<HeadDataModule>()->GetData(3);
//   if (head->UnlockType == UnlockType::Video) OfferVideo();
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/TableEnums.h"
#include "tables/rows/Head_Item.h"

#include <string_view>

// Holds the row's unlock number as an enum, so callers can compare it with named values. The
// member has the same name as its type, hence the leading :: wherever the type is meant.
class HeadDataItem : public DataItemBase<Head_Item> {
 public:
  // DataTemp is read after the base has received row. The cast checks nothing, so a number without
  // an enumerator raises no error here.
  explicit HeadDataItem(std::shared_ptr<const Head_Item> row)
      : DataItemBase(std::move(row)), UnlockType(static_cast<::UnlockType>(DataTemp->UnlockType)) {}

  ::UnlockType UnlockType;
};

class HeadDataModule : public DataModuleBase<HeadDataModule, Head_Item, HeadDataItem> {
 public:
  static constexpr std::string_view ClassName = "HeadDataModule";

  HeadDataModule();
  explicit HeadDataModule(const Rows& rows);
};
