// ShopDataModule: the shop offers of the Shop_Item table, and the picture sets
// of the Shop_ShopImage table that the offers name.
//
//   auto shop = DataModuleManger::getInstance().GetDataModule<ShopDataModule>();
//   for (const auto& offer : shop->listData) {
//     std::shared_ptr<ShopImageItem> pictures = shop->GetShopImage(offer->DataTemp->ImageGroup);
//   }
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Shop_Item.h"
#include "tables/rows/Shop_ShopImage.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ShopDataItem : public DataItemBase<Shop_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class ShopImageItem : public DataItemBase<Shop_ShopImage> {
 public:
  using DataItemBase::DataItemBase;
};

class ShopDataModule : public DataModuleBase<ShopDataModule, Shop_Item, ShopDataItem> {
 public:
  static constexpr std::string_view ClassName = "ShopDataModule";

  ShopDataModule();
  ShopDataModule(const Rows& rows, const std::vector<std::shared_ptr<Shop_ShopImage>>& imageRows);

  // The picture set stored under `id`, or nullptr.
  std::shared_ptr<ShopImageItem> GetShopImage(std::int32_t id) const;

  tsl::ordered_map<std::int32_t, std::shared_ptr<ShopImageItem>> dicShopImage;
};
