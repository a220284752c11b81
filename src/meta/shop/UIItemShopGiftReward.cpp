/*
 * Shows one item of a gift; Awake must bind icon and label before SetData, which skips unbound
 * ones.
 */
#include "meta/shop/UIItemShopGiftReward.h"

#include "tables/modules/ItemDataModule.h"

#include <string>
#include <utility>

UIItemShopGiftReward::UIItemShopGiftReward() {
  binder_.Bind(picIcon, "picIcon");
  binder_.Bind(lblNum, "lblNum");
}

void UIItemShopGiftReward::Awake() {
  binder_.Apply(ChildBinder::Collect(*GetNode()), ClassName);
}

void UIItemShopGiftReward::SetData(std::shared_ptr<ItemDataItem> item, int count,
                                   const platform::SpriteAtlasRef& atlas) {
  _itemDataItem = std::move(item);
  if (lblNum) lblNum->SetText("X" + std::to_string(count));
  // Without an item or atlas the previous icon stays, while the count above is written regardless.
  if (picIcon && atlas && _itemDataItem) picIcon->SetSprite(atlas->GetSprite(_itemDataItem->DataTemp->ItemIcon));
}
