// UIItemShop: the card of a single item (gold, power or a battle item): the
// common card with the name "{ItemDes}X{ItemNum}", as "放大镜X5".
#pragma once

#include "meta/shop/UIItemShopBase.h"

class UIItemShop : public UIItemShopBase {
 public:
  static constexpr const char* ClassName = "UIItemShop";

 protected:
  platform::Task<void> RefreshContent() override;
  const char* CardName() const override { return ClassName; }
};
