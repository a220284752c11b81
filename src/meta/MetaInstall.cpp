/*
 * Makes the main view and the views around it known to the component registry and ties their
 * opening to the boot's stages. Registration and wiring are separate steps, and each passes on to
 * the shop, rank and new-player installers, so a caller needs only this class for all of them.
 */
#include "meta/MetaInstall.h"

#include "foundation/GameBoot.h"
#include "meta/NewPlayerInstall.h"
#include "meta/rank/RankInstall.h"
#include "meta/home/UIMainView.h"
#include "meta/home/UIPlayerInfo.h"
#include "meta/home/UISelectHeadItem.h"
#include "meta/home/UISelectHeadView.h"
#include "meta/home/UISettingView.h"
#include "meta/shop/ShopInstall.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

void MetaInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIMainView>(registry, "UIMainView");
  RegisterUIView<UIPlayerInfo>(registry, "UIPlayerInfo");
  RegisterUIView<UISelectHeadView>(registry, "UISelectHeadView");
  RegisterUIView<UISettingView>(registry, "UISettingView");
  registry.Register<UISelectHeadItem>("UISelectHeadItem");
  ShopInstall::RegisterTypes(engine);
  RankInstall::RegisterTypes(engine);
  NewPlayerInstall::RegisterTypes(engine);
}

void MetaInstall::OpenMainView() {
  // The lambda is a temporary that can be gone while its coroutine still waits, so it must stay
  // without captures: a captured value would be read after its end.
  UIManager::getInstance().Start(
      []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIMainView>(); }(), "MetaInstall: open UIMainView");
}

void MetaInstall::CloseMainView() {
  UIManager::getInstance().Close<UIMainView>();
}

void MetaInstall::Wire() {
  // The boot stage waits for both the opening and Init. The way back after a game, below, only
  // starts the opening and does not call Init again.
  GameBoot::InstallStage(GameStage::OpenMainView, [](GameManager&) -> platform::Task<void> {
    UIMainView* main = co_await UIManager::getInstance().Open<UIMainView>();
    co_await main->Init();
  });
  GameBoot::InstallHook(GameStage::BackToMainView, [](GameManager&) { OpenMainView(); });
  ShopInstall::Wire();
  RankInstall::Wire();
  NewPlayerInstall::Wire();
}
