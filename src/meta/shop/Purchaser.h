// Purchaser: the game's listener of the store-purchasing facility. It builds
// the store's products from the Shop rows sold for money (non-consumable when
// BuyTotal is 1), starts money purchases for ShopController and pays out what
// the store reports as bought: to the waiting buyer, or, for a purchase with
// nobody waiting (restored, or paid before the game last stopped), through
// ShopController::SendReward as a restore.
//
//   Purchaser::Hooks.InitializeStore.Set([&store](IStoreListener& l, const ConfigurationBuilder& b) {
//     store.Initialize(l, b);
//   });
//   Purchaser::Instance().InitializePurchasing();                 // at boot, after the tables
//   Purchaser::Instance().BuyProductID("detective.gold.500", [](bool ok) { ... });
//
// A delivered purchase is written with the game's save (GameManager::SaveData)
// before the store hears Complete, so the store's record of it and the player's
// gold reach storage in one save point. A purchase that arrives before the
// profile and the shop exist waits for them (Pending) and is confirmed then.
#pragma once

#include "foundation/Hook.h"
#include "meta/store/IStoreController.h"
#include "meta/store/IStoreListener.h"
#include "meta/store/StoreTypes.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ShopDataItem;
class ShopDataModule;

class Purchaser : public IStoreListener {
 public:
  struct PurchaserHooks {
    // The facility's initialisation with this listener; empty: purchasing is unavailable.
    Hook<void(IStoreListener&, const ConfigurationBuilder&)> InitializeStore;
  };
  static inline PurchaserHooks Hooks;

  using ActionOnBuy = std::function<void(bool)>;

  static Purchaser& Instance();
  // Forgets the instance (tests, and the end of a run).
  static void Release();

  void InitializePurchasing();
  bool IsInitialized() const { return storeController != nullptr && storeExtensionProvider != nullptr; }
  // The store's price string of a product ("¥6"); empty before the store is
  // ready or for a product it does not know.
  std::string LocalizedPrice(const std::string& productId) const;
  void BuyProductID(const std::string& productId, ActionOnBuy actionOnBuyItem);
  void RestorePurchases();

  void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(PurchaseEventArgs args) override;
  void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) override;

  // The first money row with this store id, or nullptr.
  std::shared_ptr<ShopDataItem> GetShopRow(const std::string& productId) const;

  std::shared_ptr<ShopDataModule> shopDataModule;
  ActionOnBuy ActionOnBuyItem;
  IStoreController* storeController = nullptr;
  IExtensionProvider* storeExtensionProvider = nullptr;

 private:
  // True once the profile and the shop can take a delivery.
  static bool CanDeliver();
  void Deliver(const std::string& productId, const ShopDataItem& row);
  platform::Task<void> YieldDeliverLater(Product* product);
  static void ShowShopLoading(bool isShow);

  std::string buyingProductId;
  platform::RoutineScope routines;
  static inline std::unique_ptr<Purchaser> instance;
};
