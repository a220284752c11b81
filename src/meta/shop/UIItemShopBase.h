// UIItemShopBase: a card of the shop. The card's own image is its background
// and its own button buys; it shows the item's picture, the price (gold with
// the gold icon, or the store's price string for money rows, "¥6") and a badge when the row has a hot
// text. UIItemShop (single items) and UIItemShopGift (bundles) fill the rest.
//
//   card->StartRefresh(row, controller);     // RefreshUI as the card's own routine
//   co_await card->RefreshUI(row, controller);
//
// A card is named after its row ("UIItemShop_13", "UIItemShopGift_1"). The
// first refresh shows the card's loading cover for a short random moment.
// A tap buys through ShopController ("购买确认"); a limited row bought up hides
// its card. While active the card follows the player's gold, so a gold price
// shows whether it can be paid.
#pragma once

#include "foundation/MonoBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ChildBinder.h"

#include <memory>
#include <optional>
#include <string>

class ItemDataItem;
class ShopController;
class ShopDataItem;
class ShopImageItem;
class Shop_Item;

class UIItemShopBase : public MonoBase {
 public:
  UIItemShopBase();

  platform::Task<void> RefreshUI(std::shared_ptr<ShopDataItem> row, ShopController* controller);
  void StartRefresh(std::shared_ptr<ShopDataItem> row, ShopController* controller);
  const std::shared_ptr<ShopDataItem>& Row() const { return _shopDataItem; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  platform::Text* lblName = nullptr;
  platform::Image* picItemIcon = nullptr;
  platform::Button* btnBuy = nullptr;
  platform::Text* lblBuy = nullptr;
  platform::Image* picBuyIcon = nullptr;
  platform::Node* groupHot = nullptr;
  platform::Text* lblHotText = nullptr;
  platform::Image* picBackGround = nullptr;
  platform::Node* groupLoading = nullptr;
  bool isFirst = true;
  bool isPurchase = false;
  bool canBuy = false;

 protected:
  // The card's own part of a refresh, after the common one.
  virtual platform::Task<void> RefreshContent() { co_return; }
  template <typename T>
  void Bind(T*& field, std::string childName) {
    binder_.Bind(field, std::move(childName));
  }
  virtual const char* CardName() const = 0;

  std::shared_ptr<ShopDataItem> _shopDataItem;
  std::shared_ptr<ItemDataItem> _itemDataItem;
  ShopController* _shopController = nullptr;
  std::shared_ptr<ShopImageItem> _shopImage;

 private:
  void ShowPrice();
  // A money row's price: the store's string, or "¥" and the row's price.
  static std::string MoneyPrice(const Shop_Item& shop);
  void OnBuy();
  void OnResNumChanged(int itemId, int num);
  std::optional<float> goldPriceX_;  // where the template puts a gold price

  ChildBinder binder_;
  platform::TaskHandle refresh_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
