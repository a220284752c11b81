/*
 * Takes a purchase from the confirm sheet to the listener, with a stored record that carries it
 * across a stop of the game. Initialize builds the products, and a later frame announces them and
 * replays what the record still lists as unfinished. InitiatePurchase asks the sheet, Answer
 * starts the payment routine, and Deliver offers the result to the listener. Finish, reached by a
 * Complete answer or a later confirmation, takes the purchase off the record.
 */
#include "meta/store/LocalStore.h"

#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/routine/Waits.h"
#include "foundation/StoredDocument.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <utility>

// The record is read here because Initialize already consults its owned list.
LocalStore::LocalStore(platform::PreferenceStore& prefs_, platform::RoutineRunner& routines_, Sheet sheet_)
    : prefs(prefs_), sheet(std::move(sheet_)), routines(routines_) {
  Load();
}

void LocalStore::Load() {
  // With nothing stored the default record stands: no purchases, and numbering from 1. Filling a
  // separate Record keeps a failed read from leaving half its values in the live one.
  const std::string text = StoredDocument::ReadText(&prefs, kTransactionsKey);
  if (text.empty()) return;
  Record restored;
  if (!StoredDocument::Fill(&prefs, kTransactionsKey, text, restored)) return;
  // The counter only grows from 1; one beyond every id a purchase took keeps
  // the next id new whatever was stored.
  if (restored.next < 1 || restored.next == std::numeric_limits<int>::max()) {
    // Rebuilds the counter from the unfinished ids: local-3 and local-7 give 8, and no usable id
    // gives 1. Ids that don't parse are passed over, and so is the largest int, since adding 1 to
    // it would overflow.
    int next = 1;
    for (const Transaction& transaction : restored.unfinished) {
      int number = 0;
      if (transaction.id.starts_with("local-") &&
          std::from_chars(transaction.id.data() + 6, transaction.id.data() + transaction.id.size(), number).ec ==
              std::errc() &&
          number < std::numeric_limits<int>::max())
        next = std::max(next, number + 1);
    }
    StoredDocument::KeepOriginal(&prefs, kTransactionsKey, text,
                                 "a next purchase number of " + std::to_string(restored.next) + ", read as " +
                                     std::to_string(next));
    restored.next = next;
  }
  record = std::move(restored);
}

// The store's own save point: its record reaches storage at once, with
// whatever the game wrote before it.
void LocalStore::Save() {
  // The whole record is written each time, so a later Save also covers what an earlier one failed
  // to flush.
  prefs.SetString(kTransactionsKey, platform::json::ToJsonText(record));
  if (!prefs.Flush()) platform::Log::Error("LocalStore: the purchase record could not be written; it is retried");
}

void LocalStore::Initialize(IStoreListener& listener_, const ConfigurationBuilder& builder) {
  listener = &listener_;
  // Clearing ends the life of the products from an earlier Initialize, so pointers from WithID
  // must not be kept across a second call.
  products.clear();
  for (const ConfigurationBuilder::Entry& entry : builder.products) {
    Product product;
    product.definition = entry.definition;
    product.metadata = entry.metadata;
    product.hasReceipt = IsOwned(entry.definition.id);
    products.push_back(std::move(product));
  }
  routines.Start(YieldInitialize(), "LocalStore.Initialize");
}

platform::Task<void> LocalStore::YieldInitialize() {
  co_await platform::NextFrame();
  if (products.empty()) {
    listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    co_return;
  }
  // Set before the callback, so the listener can already buy or restore from inside OnInitialized.
  initialized = true;
  listener->OnInitialized(*this, *this);
  // Paid before the game last stopped, not yet delivered.
  const std::vector<Transaction> waiting = record.unfinished;
  // Walks a copy, because a Complete answer makes Finish erase from record.unfinished during the
  // loop.
  for (const Transaction& transaction : waiting) Deliver(transaction);
}

Product* LocalStore::WithID(std::string_view productId) {
  auto found = std::find_if(products.begin(), products.end(),
                            [&](const Product& product) { return product.definition.id == productId; });
  return found == products.end() ? nullptr : &*found;
}

bool LocalStore::IsOwned(std::string_view productId) const {
  return std::find(record.owned.begin(), record.owned.end(), productId) != record.owned.end();
}

bool LocalStore::IsUnfinished(std::string_view productId) const {
  return std::any_of(record.unfinished.begin(), record.unfinished.end(),
                     [&](const Transaction& transaction) { return transaction.product == productId; });
}

void LocalStore::InitiatePurchase(Product& product) {
  std::string id = product.definition.id;
  auto fail = [this, &product](PurchaseFailureReason reason) {
    if (listener) listener->OnPurchaseFailed(product, reason);
  };
  // The order of the checks decides which reason is reported: with a purchase already running, an
  // unknown product still gets ExistingPurchasePending.
  if (!initialized || !sheet.Ask) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (purchasing) return fail(PurchaseFailureReason::ExistingPurchasePending);
  if (!WithID(id) || !product.availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
  // A non-consumable that is paid but unfinished counts as bought, or the player could pay for it
  // twice. Consumables may be bought again at any time.
  if (product.definition.type == ProductType::NonConsumable && (IsOwned(id) || IsUnfinished(id)))
    return fail(PurchaseFailureReason::DuplicateTransaction);
  // Must come before Ask: a sheet may answer within the call, and Answer(false) would then clear
  // the flag before it was set, blocking later purchases.
  purchasing = true;
  // The sheet answers once; a second answer is ignored.
  auto answered = std::make_shared<bool>(false);
  sheet.Ask(product, [this, id, answered](bool accepted) {
    if (*answered) return;
    *answered = true;
    Answer(id, accepted);
  });
}

void LocalStore::Answer(std::string productId, bool accepted) {
  // After a yes, purchasing stays set until YieldPurchase has waited out the processing time.
  if (accepted) {
    routines.Start(YieldPurchase(std::move(productId)), "LocalStore.Purchase");
    return;
  }
  purchasing = false;
  if (Product* product = WithID(productId)) listener->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
}

platform::Task<void> LocalStore::YieldPurchase(std::string productId) {
  // With next at 4 the purchase becomes local-4 and 5 is stored alongside it, so a restart doesn't
  // hand out the same id again.
  Transaction transaction{"local-" + std::to_string(record.next), productId};
  ++record.next;
  record.unfinished.push_back(transaction);
  Save();
  platform::Log::Info("LocalStore: {} paid ({})", productId, transaction.id);
  co_await platform::WaitForSeconds(kProcessingSeconds);
  // The flag is cleared and the sheet dismissed before delivery, so the listener can start another
  // purchase from ProcessPurchase.
  purchasing = false;
  if (sheet.Done) sheet.Done();
  Deliver(std::move(transaction));
}

void LocalStore::Deliver(Transaction transaction) {
  Product* product = WithID(transaction.product);
  if (!product) {
    platform::Log::Error("LocalStore: paid product {} ({}) is not configured; kept for a later start",
                         transaction.product, transaction.id);
    return;
  }
  // Set before the listener is called, since ConfirmPendingPurchase finds a Pending purchase by
  // this id.
  product->transactionID = transaction.id;
  product->hasReceipt = true;
  if (listener->ProcessPurchase(PurchaseEventArgs{*product}) == PurchaseProcessingResult::Complete)
    Finish(transaction.id);
}

void LocalStore::ConfirmPendingPurchase(Product& product) {
  if (!product.transactionID.empty()) Finish(product.transactionID);
}

void LocalStore::Finish(const std::string& transactionId) {
  auto found = std::find_if(record.unfinished.begin(), record.unfinished.end(),
                            [&](const Transaction& transaction) { return transaction.id == transactionId; });
  // Finishing twice is harmless: if the listener confirms inside ProcessPurchase and then answers
  // Complete, the second call finds nothing.
  if (found == record.unfinished.end()) return;
  Product* product = WithID(found->product);
  if (product && product->definition.type == ProductType::NonConsumable && !IsOwned(found->product))
    record.owned.push_back(found->product);
  // The erase comes after the owned list has copied the product id, as it invalidates found.
  record.unfinished.erase(found);
  if (product && product->definition.type == ProductType::Consumable) {
    // transactionId may refer to this very string when called from ConfirmPendingPurchase, so it
    // must not be read after the clear.
    product->transactionID.clear();
    product->hasReceipt = false;
  }
  Save();
}

void LocalStore::RestoreTransactions(std::function<void(bool success)> done) {
  if (!initialized) {
    if (done) done(false);
    return;
  }
  // Copied because a confirmation made by the listener can append to record.owned. The listener's
  // answers are ignored here, as these purchases are already finished.
  const std::vector<std::string> owned = record.owned;
  for (const std::string& id : owned)
    if (Product* product = WithID(id)) listener->ProcessPurchase(PurchaseEventArgs{*product});
  if (done) done(true);
}
