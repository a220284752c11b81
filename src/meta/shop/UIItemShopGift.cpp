/*
 * Adds the gift's name, the struck-out price and the package's cells to the common card.
 * RefreshContent runs as the last step of the base's refresh and ends with RefreshReward, which
 * looks the package up through the row's item. Cells are kept in listReward and reused from one
 * refresh to the next.
 */
#include "meta/shop/UIItemShopGift.h"

#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopText.h"
#include "meta/shop/UIItemShopGiftReward.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/PackageDataModule.h"
#include "tables/modules/ShopDataModule.h"

#include <exception>

UIItemShopGift::UIItemShopGift() {
  Bind(groupOriginalPrice, "groupOriginalPrice");
  Bind(lblOriginalPrice, "lblOriginalPrice");
  Bind(picOriginalPriceBg, "picOriginalPriceBg");
  Bind(groupReward, "groupReward");
}

platform::Task<void> UIItemShopGift::RefreshContent() {
  platform::Ref<UIItemShopGift> self = this;
  const Shop_Item& shop = *_shopDataItem->DataTemp;
  if (lblName) lblName->SetText(shop.ItemDes.str());
  // A row with an original price of 0 has nothing to strike out, so the whole group is hidden.
  const bool struck = shop.OriginalPrice > 0;
  if (groupOriginalPrice) groupOriginalPrice->SetActive(struck);
  if (struck) {
    if (lblOriginalPrice) lblOriginalPrice->SetText(ShopText::Money(shop.OriginalPrice));
    if (picOriginalPriceBg && _shopImage) {
      try {
        platform::SpriteAtlasRef atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasShop);
        if (!self) co_return;
        picOriginalPriceBg->SetSprite(atlas->GetSprite(_shopImage->DataTemp->OriginalPriceBg));
      } catch (const std::exception& error) {
        platform::Log::Warning("UIItemShopGift: {}", error.what());
      }
    }
  }
  // Needed a second time because a failed load also arrives here, possibly after the card was
  // destroyed.
  if (!self) co_return;
  co_await RefreshReward();
}

platform::Task<void> UIItemShopGift::RefreshReward() {
  platform::Ref<UIItemShopGift> self = this;
  // Hiding all cells first keeps leftovers out of sight: with five cells from an earlier gift and
  // three items now, three are shown again and two stay hidden.
  for (auto& cell : listReward)
    if (cell) cell->GetNode()->SetActive(false);
  auto packages = DataModuleManger::getInstance().GetDataModule<PackageDataModule>();
  // The item's ItemSP is the key of its package. Without an item or a package the card simply
  // shows no cells.
  _packageDataItem = packages && _itemDataItem ? packages->GetData(_itemDataItem->DataTemp->ItemSP) : nullptr;
  if (!_packageDataItem || !groupReward) co_return;
  PrefabRef prefab;
  platform::SpriteAtlasRef atlas;
  try {
    // Both loads finish before a cell is touched, so a failure leaves the cells hidden instead of
    // half filled.
    prefab = co_await ResourcesManager::GetViewTran(UIItemShopGiftReward::ClassName, false);
    atlas = co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasGameItem);
  } catch (const std::exception& error) {
    platform::Log::Error("UIItemShopGift: the gift's cells cannot be made: {}", error.what());
    co_return;
  }
  if (!self) co_return;
  size_t index = 0;
  for (const auto& [itemId, count] : _packageDataItem->dicReward) {
    // A cell is made when the list is too short or when the one at this index was destroyed; the
    // latter is replaced in its slot, so list indexes keep matching the package's order.
    if (index >= listReward.size() || !listReward[index]) {
      UIItemShopGiftReward* made = ResourcesManager::Instantiate<UIItemShopGiftReward>(prefab, groupReward);
      if (!made) co_return;
      if (index < listReward.size())
        listReward[index] = made;
      else
        listReward.push_back(made);
    }
    listReward[index]->GetNode()->SetActive(true);
    listReward[index]->SetData(_shopController->GetItem(itemId), count, atlas);
    ++index;
  }
}
