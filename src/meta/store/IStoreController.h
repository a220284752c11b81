// IStoreController and IExtensionProvider: what a store provider hands the
// game's listener once it is initialised: its products, purchases, the
// confirmation of a purchase delivered later, and the restore of owned
// non-consumables.
//
//   Product* gold = controller.WithID("detective.gold.500");   // nullptr when unknown
//   if (gold && gold->availableToPurchase) controller.InitiatePurchase(*gold);
//   extensions.RestoreTransactions([](bool ok) { ... });        // owned products arrive again
#pragma once

#include "meta/store/StoreTypes.h"

#include <functional>
#include <string_view>

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual Product* WithID(std::string_view productId) = 0;
  // The answer arrives through the listener: ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(Product& product) = 0;
  // Finishes a purchase that ProcessPurchase left Pending.
  virtual void ConfirmPendingPurchase(Product& product) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  // Every owned non-consumable goes through ProcessPurchase again; then `done`.
  virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};
