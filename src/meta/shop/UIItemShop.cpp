/*
 * Fills the name label; RefreshUI has already checked _shopDataItem, so it is dereferenced
 * directly.
 */
#include "meta/shop/UIItemShop.h"

#include "tables/modules/ShopDataModule.h"

platform::Task<void> UIItemShop::RefreshContent() {
  const Shop_Item& shop = *_shopDataItem->DataTemp;
  if (lblName) lblName->SetText(shop.ItemDes + "X" + std::to_string(shop.ItemNum));
  co_return;
}
