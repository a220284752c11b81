/*
 * Joins the shop, the local store and the power clock to the game by filling hooks that boot
 * stages, views and story code call later. Wire itself makes no store: the InitializePurchasing
 * stage starts the Purchaser, whose InitializeStore hook builds the LocalStore into StoreSlot.
 * Store reads that slot and Release empties it. The handlers look up their controller through
 * Current() when they are called, not while wiring, so each of them has an answer for a controller
 * that does not exist.
 */
#include "meta/shop/ShopInstall.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/view/UIBattleView.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "foundation/GameStages.h"
#include "meta/home/UIMainView.h"
#include "meta/power/PowerAddController.h"
#include "meta/power/UIAddPowerView.h"
#include "meta/shop/Purchaser.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/UIItemShop.h"
#include "meta/shop/UIItemShopGift.h"
#include "meta/shop/UIItemShopGiftReward.h"
#include "meta/home/UISelectHeadView.h"
#include "meta/shop/UIShopView.h"
#include "meta/store/LocalStore.h"
#include "meta/store/UIStoreSheet.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "versus/VersusStages.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

// The one owner of the store. A function-local static is built on first use, so it does not depend
// on the order in which other files' statics are built. It holds null until InitializeStore fills
// it and again after Release.
std::unique_ptr<LocalStore>& StoreSlot() {
  static std::unique_ptr<LocalStore> store;
  return store;
}

// Runs as the Purchaser's InitializeStore hook. Without an engine there are no prefs or routines
// to build a store from, so the listener hears a failure instead of waiting for an answer, and the
// slot stays as it was.
void InitializeStore(IStoreListener& listener, const ConfigurationBuilder& builder) {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) {
    listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  // The store's sheet covers the shop: the shop's "正在连接商店…" box goes as it
  // comes up, rather than stay dimmed behind it until the purchase is over.
  LocalStore::Sheet sheet = UIStoreSheet::Sheet();
  // Wraps the sheet's own Ask. The original is moved into the closure before the wrapper takes its
  // place, so ask(...) below reaches the real sheet and not the wrapper again. A shop page that is
  // not there is skipped, and the question is asked all the same.
  sheet.Ask = [ask = std::move(sheet.Ask)](const Product& product, std::function<void(bool)> answer) {
    if (UIShopView* shop = UIManager::getInstance().GetView<UIShopView>()) shop->ShowLoadingBox(false);
    ask(product, std::move(answer));
  };
  // The slot is filled before Initialize runs, so a listener that is called back during Initialize
  // already finds the store through ShopInstall::Store().
  StoreSlot() = std::make_unique<LocalStore>(engine->Prefs(), engine->Routines(), std::move(sheet));
  StoreSlot()->Initialize(listener, builder);
}

// What every place that lacks power offers; `callBack` runs once power was added.
void OfferPower(std::function<void()> callBack) {
  // Without the controller no box is shown and callBack is dropped unrun, as no power was added.
  if (PowerAddController* power = PowerAddController::Current()) power->ShowNoPowerTip(std::move(callBack));
}

}  // namespace

// The two item cards are registered under the same ClassName that UIShopView uses to load their
// templates. UIItemShopBase has no entry of its own: it is abstract, since CardName is pure
// virtual.
void ShopInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIShopView>(registry, UIShopView::ClassName);
  RegisterUIView<UIAddPowerView>(registry, UIAddPowerView::ClassName);
  RegisterUIView<UIStoreSheet>(registry, UIStoreSheet::ClassName);
  registry.Register<UIItemShop>(UIItemShop::ClassName);
  registry.Register<UIItemShopGift>(UIItemShopGift::ClassName);
  registry.Register<UIItemShopGiftReward>(UIItemShopGiftReward::ClassName);
  ControllerCatalog::Game().Register<PowerAddController>();
  ControllerCatalog::Game().Register<ShopController>();
}

void ShopInstall::Wire() {
  Release();  // a new run starts without the last run's store
  Purchaser::Hooks.InitializeStore.Set(InitializeStore);
  // A purchase and a chapter card wait while a match is being searched.
  auto isMatching = [] {
    // No matching manager means that no search is running, so purchases and chapter cards go
    // ahead.
    MatchingManager* matching = VersusStages::GetMatchingManager();
    return matching != nullptr && matching->IsMatching();
  };
  ShopController::Hooks.IsMatching.Set(isMatching);
  StoryController::Hooks.IsMatching.Set(isMatching);
  GameBoot::InstallHook(GameStage::InitializePurchasing,
                        [](GameManager&) { Purchaser::Instance().InitializePurchasing(); });
  // The clock is read inside the handler, so the power controller gets the seconds as they stand
  // when the stage runs, not when Wire ran.
  GameBoot::InstallHook(GameStage::OfflineAddPower, [](GameManager&) {
    if (PowerAddController* power = PowerAddController::Current())
      power->OfflineAddPower(GameClock::Instance()->OfflineSeconds());
  });
  GameBoot::InstallHook(GameStage::PowerSetTime, [](GameManager&) {
    if (PowerAddController* power = PowerAddController::Current())
      power->SetTime(GameClock::Instance()->GameTime);
  });
  UIMainView::Hooks.PowerAddTime.Set([] {
    PowerAddController* power = PowerAddController::Current();
    // Without a controller the countdown reads 0.
    return power ? power->PowerAddTime() : 0;
  });
  UIMainView::Hooks.ShowAddPowerTip.Set([] {
    if (PowerAddController* power = PowerAddController::Current()) power->ShowAddPowerTip();
  });
  // A coroutine rather than a plain forward: awaiting Open lets the UIShopView pointer convert to
  // the UIBase pointer that the hook's Task promises.
  UIMainView::Hooks.OpenShopPage.Set(
      []() -> platform::Task<UIBase*> { co_return co_await UIManager::getInstance().Open<UIShopView>(); });
  // Chapter cards and search games have nothing to continue after the box, so they pass an empty
  // callback. The level end below hands in its own.
  StoryController::Hooks.ShowNoPowerTip.Set([] { OfferPower(nullptr); });
  OperaController::Hooks.ShowNoPowerTip.Set([] { OfferPower(nullptr); });
  LevelEndTools::Hooks.ShowNoPowerTip.Set(OfferPower);
  UIBattleView::Hooks.BuyItem.Set([](GameItemType item, std::function<void(bool)> callBack) {
    ShopController* shop = ShopController::Current();
    // -1 covers both a missing controller and no row selling at least one of the item. The return
    // below therefore also guarantees that shop is not null at BuyItem.
    const int row = shop ? shop->GetShopItemId(item, 1) : -1;
    if (row == -1) {
      PopupBoxManager::ShowTip("提示道具不足");
      return;
    }
    shop->BuyItem(row, std::move(callBack));
  });
}

LocalStore* ShopInstall::Store() {
  return StoreSlot().get();
}

// Clears hook by hook where a class may have hooks that others fill, so a new hook set in Wire on
// one of these classes needs its own line here.
void ShopInstall::ClearHooks() {
  Purchaser::Hooks = {};
  UIMainView::Hooks.PowerAddTime = {};
  UIMainView::Hooks.ShowAddPowerTip = {};
  UIMainView::Hooks.OpenShopPage = {};
  StoryController::Hooks.ShowNoPowerTip = {};
  OperaController::Hooks.ShowNoPowerTip = {};
  LevelEndTools::Hooks.ShowNoPowerTip = {};
  UIBattleView::Hooks.BuyItem = {};
  ShopController::Hooks.IsMatching = {};
  StoryController::Hooks.IsMatching = {};
}

// The purchaser goes first, while the store it was working with still exists. A pointer got from
// Store() dangles after this call.
void ShopInstall::Release() {
  Purchaser::Release();
  StoreSlot().reset();
}
