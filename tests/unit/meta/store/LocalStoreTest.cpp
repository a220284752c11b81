/*
 * Exercises LocalStore on its own, over in-memory preferences and with a clock, sheet and listener
 * the test controls. A purchase goes from InitiatePurchase to the sheet's answer, is recorded as
 * unfinished, and reaches the listener once the processing time has passed; the listener's result
 * decides whether it is finished or kept. Restarts are played by opening another store over the
 * same preferences with a new listener.
 */
#include "StoreTestListener.h"
#include "meta/store/LocalStore.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace store_test {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  // A store over the test's preferences, initialised and answering.
  std::unique_ptr<LocalStore> OpenStore(StoreTestListener& who, ConfigurationBuilder builder = Products()) {
    // Initialize does not answer before it returns; the clock step lets the answer, and a purchase
    // still waiting from an earlier store, reach the listener.
    auto made = std::make_unique<LocalStore>(prefs, runner, sheet.Sheet());
    made->Initialize(who, builder);
    clock.Advance(0.1);
    return made;
  }
  // Buys `id` with a yes on the sheet and waits out the processing.
  void Buy(LocalStore& store, const char* id) {
    store.InitiatePurchase(*store.WithID(id));
    ASSERT_TRUE(sheet.answer) << "the sheet asks first";
    sheet.answer(true);
    clock.Advance(LocalStore::kProcessingSeconds + 0.1);
  }

  // The order matters: clock is built from runner and listener from prefs, so those two must be
  // declared first. Stores are locals of the tests and are destroyed before these members.
  platform::MemoryPreferenceStore prefs;
  platform::RoutineRunner runner;
  Clock clock{runner};
  TestSheet sheet;
  StoreTestListener listener{prefs};
};

TEST_F(LocalStoreTest, APaidPurchaseIsStoredBeforeItIsDelivered) {
  auto store = OpenStore(listener);
  ASSERT_EQ(listener.controller, store.get());
  store->InitiatePurchase(*store->WithID(kGold));
  EXPECT_EQ(sheet.asked, std::vector<std::string>{kGold});
  // No clock time passes between this answer and the next checks, so the record must be written by
  // the answer itself, before processing starts.
  sheet.answer(true);
  // Paid: on disk, not yet delivered.
  EXPECT_FALSE(prefs.HasPendingChanges());
  ASSERT_EQ(store->Transactions().unfinished.size(), 1u);
  EXPECT_TRUE(listener.processed.empty());

  clock.Advance(LocalStore::kProcessingSeconds + 0.1);
  EXPECT_EQ(listener.processed, std::vector<std::string>{kGold});
  EXPECT_EQ(sheet.done, 1);
  EXPECT_TRUE(store->Transactions().unfinished.empty());
  // The delivery and the store's record of it went down in one save point.
  EXPECT_EQ(prefs.GetInt(kGoldKey, 0), 500);
  EXPECT_FALSE(prefs.HasPendingChanges());
}

TEST_F(LocalStoreTest, RefusedPurchasesChangeNothing) {
  auto store = OpenStore(listener);
  store->InitiatePurchase(*store->WithID(kGold));
  store->InitiatePurchase(*store->WithID(kStarter));  // while the sheet is up
  sheet.answer(false);
  clock.Advance(2);
  using Failure = std::pair<std::string, PurchaseFailureReason>;
  // The order shows when each one fails: kStarter at once, because the sheet is up for kGold, and
  // kGold only when its sheet is answered with no.
  EXPECT_EQ(listener.failures, (std::vector<Failure>{{kStarter, PurchaseFailureReason::ExistingPurchasePending},
                                                      {kGold, PurchaseFailureReason::UserCancelled}}));
  EXPECT_TRUE(listener.processed.empty());
  EXPECT_TRUE(store->Transactions().unfinished.empty());
  // A refusal does not even write an empty record.
  EXPECT_FALSE(prefs.HasKey(LocalStore::kTransactionsKey));
}

TEST_F(LocalStoreTest, ANonConsumableIsOwnedOnceAndRestored) {
  auto store = OpenStore(listener);
  Buy(*store, kStarter);
  EXPECT_EQ(store->Transactions().owned, std::vector<std::string>{kStarter});
  store->InitiatePurchase(*store->WithID(kStarter));
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::DuplicateTransaction);

  // The next start knows it, and a restore hands it over again.
  StoreTestListener later(prefs);
  auto again = OpenStore(later);
  // The first store is still alive, but this one can know of the purchase only through the
  // preferences they share.
  EXPECT_TRUE(again->WithID(kStarter)->hasReceipt);
  EXPECT_TRUE(later.processed.empty()) << "owned, not waiting: nothing to deliver at start";
  bool restored = false;
  again->RestoreTransactions([&](bool ok) { restored = ok; });
  // No clock step comes before this check, so the callback has to run inside RestoreTransactions.
  EXPECT_TRUE(restored);
  EXPECT_EQ(later.processed, std::vector<std::string>{kStarter});
}

TEST_F(LocalStoreTest, APendingPurchaseComesBackUntilItIsConfirmed) {
  // Set before the purchase, because the listener's answer at delivery is what keeps the
  // transaction in unfinished.
  listener.answer = PurchaseProcessingResult::Pending;
  auto store = OpenStore(listener);
  Buy(*store, kGold);
  EXPECT_EQ(store->Transactions().unfinished.size(), 1u);

  // A restart hands it over again; confirming finishes it for good.
  store.reset();
  StoreTestListener later(prefs);
  later.answer = PurchaseProcessingResult::Pending;
  auto again = OpenStore(later);
  // The delivery comes within the 0.1 s that OpenStore advances, with no new purchase and no
  // sheet.
  ASSERT_EQ(later.processed, std::vector<std::string>{kGold});
  again->ConfirmPendingPurchase(*again->WithID(kGold));
  EXPECT_TRUE(again->Transactions().unfinished.empty());
  EXPECT_FALSE(prefs.HasPendingChanges());

  StoreTestListener third(prefs);
  auto last = OpenStore(third);
  EXPECT_TRUE(third.processed.empty());
}

TEST_F(LocalStoreTest, StartsWithoutProductsOrWithADamagedRecord) {
  prefs.SetString(LocalStore::kTransactionsKey, "{\"unfinished\": 7");
  auto empty = OpenStore(listener, ConfigurationBuilder{});
  EXPECT_EQ(listener.initFailures, std::vector<InitializationFailureReason>{
                                       InitializationFailureReason::NoProductsAvailable});
  // The text that cannot be parsed is kept unchanged under a second key, even though this start
  // fails for lack of products.
  EXPECT_EQ(prefs.GetString(std::string(LocalStore::kTransactionsKey) + ".corrupt", ""), "{\"unfinished\": 7");

  // Before it answers, a purchase is refused as unavailable.
  StoreTestListener other(prefs);
  // Built by hand because OpenStore would advance the clock and let the store answer. WithID
  // already finds the product at this point, yet the purchase fails without the sheet being asked.
  LocalStore store(prefs, runner, sheet.Sheet());
  store.Initialize(other, Products());
  store.InitiatePurchase(*store.WithID(kGold));
  ASSERT_EQ(other.failures.size(), 1u);
  EXPECT_EQ(other.failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
  EXPECT_TRUE(sheet.asked.empty());
}

}  // namespace
}  // namespace store_test
