// UIItemShopGiftReward: one item inside a gift card: its icon and "X{count}".
//
//   cell->SetData(item, 1000, itemAtlas);     // the gold icon, "X1000"
#pragma once

#include "foundation/MonoBase.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ChildBinder.h"

#include <memory>

class ItemDataItem;

class UIItemShopGiftReward : public MonoBase {
 public:
  static constexpr const char* ClassName = "UIItemShopGiftReward";

  UIItemShopGiftReward();
  void Awake() override;

  void SetData(std::shared_ptr<ItemDataItem> item, int count, const platform::SpriteAtlasRef& atlas);

  platform::Image* picIcon = nullptr;
  platform::Text* lblNum = nullptr;

 private:
  ChildBinder binder_;
  std::shared_ptr<ItemDataItem> _itemDataItem;
};
