// IStoreListener: the game's side of the store-purchasing facility. The store
// calls it on the main thread: once initialised (or not), for every purchase
// that completes (new, restored, or paid before the game last stopped), and
// for every purchase that fails.
//
//   class Purchaser : public IStoreListener {
//     PurchaseProcessingResult ProcessPurchase(PurchaseEventArgs args) override {
//       Deliver(args.purchasedProduct);   // and save the game
//       return PurchaseProcessingResult::Complete;
//     }
//   };
#pragma once

#include "meta/store/IStoreController.h"
#include "meta/store/StoreTypes.h"

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // Complete only once the purchase is delivered and written to the preference
  // store (not yet flushed: the store's own record of it goes in the same save point).
  virtual PurchaseProcessingResult ProcessPurchase(PurchaseEventArgs args) = 0;
  virtual void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) = 0;
};
