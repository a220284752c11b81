// PackageDataModule: the contents of package items (Package_Item table).
//
//   auto package = DataModuleManger::getInstance().GetDataModule<PackageDataModule>()->GetData(item.ItemSP);
//   for (auto [itemId, count] : package->dicReward) player.AddRes(itemId, count);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Package_Item.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string_view>

class PackageDataItem : public DataItemBase<Package_Item> {
 public:
  // Throws TableDataError when PackageNum has fewer pieces than PackageID.
  explicit PackageDataItem(std::shared_ptr<const Package_Item> row);

  tsl::ordered_map<std::int32_t, std::int32_t> dicReward;
};

class PackageDataModule : public DataModuleBase<PackageDataModule, Package_Item, PackageDataItem> {
 public:
  static constexpr std::string_view ClassName = "PackageDataModule";

  PackageDataModule();
  explicit PackageDataModule(const Rows& rows);
};
