/*
 * Holds two tables in one module: offers are indexed by ID through the base, picture sets in a map
 * of its own. Either constructor fills both, and GetShopImage reads only the second.
 */
#include "tables/modules/ShopDataModule.h"

#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

ShopDataModule::ShopDataModule()
    : ShopDataModule(
          DataModuleManger::ShareRows(&LocalModelManager::GetShop_ItemModelInstance),
          DataModuleManger::ShareRows(&LocalModelManager::GetShop_ShopImageModelInstance)) {}

ShopDataModule::ShopDataModule(const Rows& rows,
                               const std::vector<std::shared_ptr<Shop_ShopImage>>& imageRows)
    : DataModuleBase(rows) {
  IndexBy([](const Shop_Item& row) { return row.ID; });
  for (const std::shared_ptr<Shop_ShopImage>& row : imageRows) {
    // A repeated ID keeps the later row.
    dicShopImage[row->ID] = std::make_shared<ShopImageItem>(row);
  }
}

std::shared_ptr<ShopImageItem> ShopDataModule::GetShopImage(std::int32_t id) const {
  auto found = dicShopImage.find(id);
  return found == dicShopImage.end() ? nullptr : found->second;
}
