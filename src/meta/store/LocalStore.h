// LocalStore: the store provider of desktop builds, in the shape of a phone's
// store-purchasing facility. Its products come from the game's configuration;
// a purchase asks the player on the store's own confirm sheet, "pays", and
// after a moment of processing hands the purchase to the listener.
//
//   LocalStore store(engine.Prefs(), engine.Routines(), sheet);
//   store.Initialize(purchaser, builder);            // OnInitialized on a later frame
//   store.InitiatePurchase(*store.WithID("detective.gold.500"));   // the sheet asks
//
// Its transactions live in the preference store under "LocalStoreTransactions",
// as a phone's store keeps them on its own servers:
//   - a payment is written and flushed before anything is delivered;
//   - a purchase is finished (dropped, or kept as owned for a non-consumable)
//     when the listener answers Complete, or confirms a Pending one; that write
//     is flushed together with what the listener saved while delivering;
//   - at every start, paid but unfinished purchases are handed over again.
// So a purchase paid when the game stops is delivered once at the next start,
// never twice and never lost. A record that cannot be read is kept under
// "LocalStoreTransactions.corrupt" and the store starts empty.
#pragma once

#include "meta/store/IStoreController.h"
#include "meta/store/IStoreListener.h"
#include "meta/store/StoreTypes.h"
#include "platform/json/JsonMembers.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"
#include "platform/store/PreferenceStore.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LocalStore : public IStoreController, public IExtensionProvider {
 public:
  static constexpr const char* kTransactionsKey = "LocalStoreTransactions";
  // Between the player's yes on the sheet and the listener's ProcessPurchase.
  static constexpr double kProcessingSeconds = 1.0;

  // The store's confirm sheet. Ask shows the product and calls `answer` once:
  // true pays, false cancels. Done follows a paid answer once the payment has
  // gone through (the sheet goes away).
  struct Sheet {
    std::function<void(const Product& product, std::function<void(bool accepted)> answer)> Ask;
    std::function<void()> Done;
  };

  // One stored purchase: paid, not yet finished.
  struct Transaction {
    std::string id;
    std::string product;
    GAME_JSON_MEMBERS(Transaction, id, product)
  };
  struct Record {
    int next = 1;
    std::vector<Transaction> unfinished;
    std::vector<std::string> owned;  // finished non-consumables
    GAME_JSON_MEMBERS(Record, next, unfinished, owned)
  };

  LocalStore(platform::PreferenceStore& prefs, platform::RoutineRunner& routines, Sheet sheet);
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder);
  bool IsInitialized() const { return initialized; }

  Product* WithID(std::string_view productId) override;
  void InitiatePurchase(Product& product) override;
  void ConfirmPendingPurchase(Product& product) override;
  void RestoreTransactions(std::function<void(bool success)> done) override;

  const Record& Transactions() const { return record; }

 private:
  platform::Task<void> YieldInitialize();
  platform::Task<void> YieldPurchase(std::string productId);
  void Answer(std::string productId, bool accepted);
  void Deliver(Transaction transaction);
  void Finish(const std::string& transactionId);
  bool IsOwned(std::string_view productId) const;
  bool IsUnfinished(std::string_view productId) const;
  void Load();
  void Save();

  platform::PreferenceStore& prefs;
  Sheet sheet;
  IStoreListener* listener = nullptr;
  std::deque<Product> products;  // a deque: the listener keeps references
  Record record;
  bool initialized = false;
  bool purchasing = false;
  platform::RoutineScope routines;  // the last member: stopped first
};
