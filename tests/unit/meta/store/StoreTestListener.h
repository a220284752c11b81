// StoreTestListener: a listener that records what the store tells it and
// "delivers" a purchase by adding 500 to a count kept in the same preference
// store, as the game writes the player's gold with its save.
#pragma once

#include "meta/store/IStoreListener.h"
#include "meta/store/LocalStore.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/store/PreferenceStore.h"

#include <functional>
#include <string>
#include <vector>

namespace store_test {

inline constexpr const char* kGoldKey = "gold";
inline constexpr const char* kGold = "detective.gold.500";
inline constexpr const char* kStarter = "detective.gift.starter";

inline ConfigurationBuilder Products() {
  ConfigurationBuilder builder;
  builder.AddProduct(kStarter, ProductType::NonConsumable, {"新手礼包", "¥6"});
  builder.AddProduct(kGold, ProductType::Consumable, {"金币X500", "¥6"});
  return builder;
}

struct StoreTestListener : IStoreListener {
  explicit StoreTestListener(platform::PreferenceStore& prefs_) : prefs(prefs_) {}

  void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
    controller = &c;
    extensions = &e;
  }
  void OnInitializeFailed(InitializationFailureReason reason) override { initFailures.push_back(reason); }
  PurchaseProcessingResult ProcessPurchase(PurchaseEventArgs args) override {
    processed.push_back(args.purchasedProduct.definition.id);
    if (args.purchasedProduct.definition.id == kGold)
      prefs.SetInt(kGoldKey, prefs.GetInt(kGoldKey, 0) + 500);
    if (onDelivered) onDelivered();
    return answer;
  }
  void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) override {
    failures.emplace_back(product.definition.id, reason);
  }

  platform::PreferenceStore& prefs;
  IStoreController* controller = nullptr;
  IExtensionProvider* extensions = nullptr;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  std::function<void()> onDelivered;
  std::vector<std::string> processed;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
  std::vector<InitializationFailureReason> initFailures;
};

// A sheet that keeps the answer for the test to give.
struct TestSheet {
  LocalStore::Sheet Sheet() {
    return {[this](const Product& product, std::function<void(bool)> reply) {
              asked.push_back(product.definition.id);
              answer = std::move(reply);
            },
            [this] { ++done; }};
  }
  std::vector<std::string> asked;
  std::function<void(bool)> answer;
  int done = 0;
};

// Steps a runner in game seconds.
struct Clock {
  platform::RoutineRunner& runner;
  double now = 0;
  void Advance(double seconds) {
    const double end = now + seconds;
    while (now < end) {
      now += 1.0 / 60;
      runner.Update(now, now);
      runner.EndOfFrame();
    }
  }
};

}  // namespace store_test
