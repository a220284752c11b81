/*
 * Wires the shop, store and power code into the game's hooks. Install only registers controllers
 * and stores callbacks; the work happens when the boot or the main view calls them. At the
 * purchasing stage the purchaser calls InitializeStore, which creates the local store and hands it
 * the listener. That store lives in a single slot, shared by Store and Release.
 */
#include "meta/shop/ShopBoot.h"

#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "meta/UIMainView.h"
#include "meta/power/PowerAddController.h"
#include "meta/power/UIAddPowerView.h"
#include "meta/shop/Purchaser.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/UIItemShop.h"
#include "meta/shop/UIItemShopGift.h"
#include "meta/shop/UIItemShopGiftReward.h"
#include "meta/shop/UIShopView.h"
#include "meta/store/LocalStore.h"
#include "meta/store/UIStoreSheet.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <memory>

namespace {

std::unique_ptr<LocalStore>& StoreSlot() {
  // Created on first use and returned by reference, so callers can fill or empty the slot itself.
  static std::unique_ptr<LocalStore> store;
  return store;
}

void InitializeStore(IStoreListener& listener, const ConfigurationBuilder& builder) {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) {
    // The local store is built from the engine's preferences and routines, so without an engine
    // the listener is told that purchasing is unavailable.
    listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  // The slot is filled before Initialize runs, so Store() already returns this store during the
  // listener's callbacks.
  StoreSlot() = std::make_unique<LocalStore>(engine->Prefs(), engine->Routines(), UIStoreSheet::Sheet());
  StoreSlot()->Initialize(listener, builder);
}

}  // namespace

void ShopBoot::RegisterComponents(platform::ComponentRegistry& registry) {
  RegisterUIView<UIShopView>(registry, UIShopView::ClassName);
  RegisterUIView<UIAddPowerView>(registry, UIAddPowerView::ClassName);
  RegisterUIView<UIStoreSheet>(registry, UIStoreSheet::ClassName);
  registry.Register<UIItemShop>(UIItemShop::ClassName);
  registry.Register<UIItemShopGift>(UIItemShopGift::ClassName);
  registry.Register<UIItemShopGiftReward>(UIItemShopGiftReward::ClassName);
}

void ShopBoot::Install() {
  Release();  // a new run starts without the last run's store
  ControllerCatalog::Game().Register<PowerAddController>();
  ControllerCatalog::Game().Register<ShopController>();
  Purchaser::Hooks.InitializeStore = InitializeStore;
  GameManager::SetHook(GameStages::InitializePurchasing,
                       [](GameManager&) { Purchaser::Instance().InitializePurchasing(); });
  // The controller is looked up at each call instead of being captured here, because Install runs
  // before the boot; while there is none, the stage does nothing.
  GameManager::SetHook(GameStages::OfflineAddPower, [](GameManager& game) {
    if (PowerAddController* power = PowerAddController::Current()) power->OfflineAddPower(game.OfflineSeconds());
  });
  GameManager::SetHook(GameStages::PowerSetTime, [](GameManager& game) {
    if (PowerAddController* power = PowerAddController::Current()) power->SetTime(game.GameTime);
  });
  UIMainView::Hooks.PowerAddTime = [] {
    PowerAddController* power = PowerAddController::Current();
    // With no controller yet, the main view is given 0.
    return power ? power->PowerAddTime() : 0;
  };
  UIMainView::Hooks.ShowAddPowerTip = [] {
    if (PowerAddController* power = PowerAddController::Current()) power->ShowAddPowerTip();
  };
  // The lambda captures nothing, so the suspended coroutine does not depend on the lambda object
  // staying alive.
  UIMainView::Hooks.OpenShopPage = []() -> platform::Task<UIBase*> {
    co_return co_await UIManager::getInstance().Open<UIShopView>();
  };
}

LocalStore* ShopBoot::Store() {
  return StoreSlot().get();
}

void ShopBoot::Release() {
  // The purchaser goes first because it holds plain pointers received from the store, and its
  // routines may still use them.
  Purchaser::Release();
  StoreSlot().reset();
}
