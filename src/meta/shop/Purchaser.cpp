/*
 * Offers the Shop table's money rows to the store and turns the store's reports into rewards.
 * BuyProductID parks one callback and returns; the answer arrives later through ProcessPurchase or
 * OnPurchaseFailed, which take the callback out and call it. No purchase can start until
 * OnInitialized has handed over the store's controller. The reward is paid and the save made
 * before the store is told that a purchase is finished.
 */
#include "meta/shop/Purchaser.h"

#include "foundation/SavePoints.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopText.h"
#include "meta/shop/UIShopView.h"
#include "platform/core/Log.h"
#include "platform/routine/Waits.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ShopDataModule.h"
#include "ui/UIManager.h"

#include <utility>

namespace {

constexpr int kMoney = 1;

}  // namespace

Purchaser& Purchaser::Instance() {
  // Made on first use. After Release the next call builds a new, uninitialized listener, so a
  // reference must not be kept across Release.
  if (!instance) instance = std::make_unique<Purchaser>();
  return *instance;
}

void Purchaser::Release() {
  instance.reset();
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  shopDataModule = DataModuleManger::getInstance().GetDataModule<ShopDataModule>();
  ConfigurationBuilder builder;
  if (shopDataModule)
    for (const auto& row : shopDataModule->listData) {
      const Shop_Item& shop = *row->DataTemp;
      if (shop.PurchaseType != kMoney) continue;
      // A row with ItemDes "Gold", ItemNum 500 and a non-zero ItemPosition is titled "GoldX500";
      // at position 0 the title stays "Gold".
      std::string title = shop.ItemDes.str();
      if (shop.ItemPosition != 0) title += "X" + std::to_string(shop.ItemNum);
      builder.AddProduct(shop.PurchaseID.str(), shop.BuyTotal == 1 ? ProductType::NonConsumable : ProductType::Consumable,
                         {std::move(title), ShopText::Money(shop.ItemSell)});
    }
  if (!Hooks.InitializeStore) {
    OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  Hooks.InitializeStore(*this, builder);
}

std::string Purchaser::LocalizedPrice(const std::string& productId) const {
  if (!storeController) return {};
  const Product* product = storeController->WithID(productId);
  return product ? product->metadata.localizedPriceString : std::string();
}

void Purchaser::OnInitialized(IStoreController& controller, IExtensionProvider& extensions) {
  platform::Log::Info("OnInitialized: PASS");
  // Both pointers are borrowed from the store. They are set before RestoreTransactions because a
  // delivery put off by ProcessPurchase needs storeController to confirm it.
  storeController = &controller;
  storeExtensionProvider = &extensions;
  storeExtensionProvider->RestoreTransactions([](bool success) {
    platform::Log::Info("{}", success ? "==================恢复购买成功" : "==================恢复购买失败");
  });
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
  platform::Log::Info("OnInitializeFailed InitializationFailureReason:{}", ToString(reason));
}

void Purchaser::BuyProductID(const std::string& productId, ActionOnBuy actionOnBuyItem) {
  ActionOnBuyItem = std::move(actionOnBuyItem);
  // Deliver compares this id with the product that arrives, to tell the awaited purchase from a
  // restored one.
  buyingProductId = productId;
  if (!IsInitialized()) {
    platform::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  Product* product = storeController->WithID(productId);
  if (!product || !product->availableToPurchase) {
    platform::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  platform::Log::Info("Purchasing product asychronously: '{}'", productId);
  ShowShopLoading(true);
  storeController->InitiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
  // Only the phone stores of one maker restore on request; the others restore at start.
  platform::Log::Info("==================恢复购买失败");
}

std::shared_ptr<ShopDataItem> Purchaser::GetShopRow(const std::string& productId) const {
  if (!shopDataModule) return nullptr;
  for (const auto& row : shopDataModule->listData)
    if (row->DataTemp->PurchaseType == kMoney && row->DataTemp->PurchaseID == productId) return row;
  return nullptr;
}

bool Purchaser::CanDeliver() {
  return ShopController::Current() != nullptr && PlayerStages::GetPlayerInfo() != nullptr;
}

PurchaseProcessingResult Purchaser::ProcessPurchase(PurchaseEventArgs args) {
  const std::string productId = args.purchasedProduct.definition.id;
  platform::Log::Info("==================购买成功    {}", productId);
  ShowShopLoading(false);
  std::shared_ptr<ShopDataItem> row = GetShopRow(productId);
  if (!row) {
    // Pending leaves the purchase unfinished at the store; Complete would close it with nothing
    // paid.
    platform::Log::Error("Purchaser: no Shop row sells {}; the purchase stays with the store", productId);
    return PurchaseProcessingResult::Pending;
  }
  if (!CanDeliver()) {
    routines.Start(YieldDeliverLater(&args.purchasedProduct), "Purchaser.DeliverLater");
    return PurchaseProcessingResult::Pending;
  }
  // Deliver has to finish before Complete is returned, as the reward must already be in the save
  // by then.
  Deliver(productId, *row);
  return PurchaseProcessingResult::Complete;
}

// Pays out, then writes the game's documents: the store's Complete flushes both.
void Purchaser::Deliver(const std::string& productId, const ShopDataItem& row) {
  // The waiting buyer hears only of its own product; anything else is a restore.
  if (ActionOnBuyItem && buyingProductId == productId) {
    // Moved out and cleared before the call: the callback runs once, and a purchase started from
    // inside it can park its own without being wiped here. If A is awaited and B arrives, B takes
    // the other branch and A's callback stays parked.
    ActionOnBuy action = std::move(ActionOnBuyItem);
    ActionOnBuyItem = nullptr;
    action(true);
  } else if (ShopController* shop = ShopController::Current()) {
    shop->SendReward(row, true);
  }
  if (SavePoints* saves = SavePoints::Instance()) saves->SaveData();
}

platform::Task<void> Purchaser::YieldDeliverLater(Product* product) {
  co_await platform::WaitUntil([] { return CanDeliver(); });
  // The row is looked up afresh after the wait. Leaving here without a confirmation keeps the
  // purchase pending. The product is held by pointer, so it must outlive the wait.
  std::shared_ptr<ShopDataItem> row = GetShopRow(product->definition.id);
  if (!row || !storeController) co_return;
  Deliver(product->definition.id, *row);
  // ProcessPurchase has already answered Pending for this product, so the store learns of the
  // delivery through this call, made after the save.
  storeController->ConfirmPendingPurchase(*product);
}

void Purchaser::OnPurchaseFailed(Product& product, PurchaseFailureReason reason) {
  ShowShopLoading(false);
  platform::Log::Info("Purchase failed: {} {}", product.definition.id, ToString(reason));
  if (!ActionOnBuyItem) return;
  ActionOnBuy action = std::move(ActionOnBuyItem);
  ActionOnBuyItem = nullptr;
  action(false);
}

void Purchaser::ShowShopLoading(bool isShow) {
  if (UIShopView* shop = UIManager::getInstance().GetView<UIShopView>()) shop->ShowGroupLoading(isShow);
}
