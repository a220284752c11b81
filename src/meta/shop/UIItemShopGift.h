// UIItemShopGift: the card of a gift (a bundle of several items): the common
// card with the gift's name, a struck-out original price when the row has one,
// and a cell per item of the gift's package, in the package's order.
#pragma once

#include "meta/shop/UIItemShopBase.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

class PackageDataItem;
class UIItemShopGiftReward;

class UIItemShopGift : public UIItemShopBase {
 public:
  static constexpr const char* ClassName = "UIItemShopGift";

  UIItemShopGift();

  platform::Node* groupOriginalPrice = nullptr;
  platform::Text* lblOriginalPrice = nullptr;
  platform::Image* picOriginalPriceBg = nullptr;
  platform::Node* groupReward = nullptr;
  std::vector<platform::Ref<UIItemShopGiftReward>> listReward;

 protected:
  platform::Task<void> RefreshContent() override;
  const char* CardName() const override { return ClassName; }

 private:
  platform::Task<void> RefreshReward();

  std::shared_ptr<PackageDataItem> _packageDataItem;
};
