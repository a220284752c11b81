#include "meta/MetaInstall.h"

#include "battle/room/RoomManager.h"
#include "foundation/GameManager.h"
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
#include "story/StoryController.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace {

void OpenMainView() {
  UIManager::getInstance().Start(
      []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIMainView>(); }(), "MetaInstall: open UIMainView");
}

}  // namespace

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

void MetaInstall::Wire() {
  GameManager::InstallStage(GameStage::OpenMainView, [](GameManager&) -> platform::Task<void> {
    UIMainView* main = co_await UIManager::getInstance().Open<UIMainView>();
    co_await main->Init();
  });
  GameManager::InstallHook(GameStage::BackToMainView, [](GameManager&) { OpenMainView(); });
  StoryController::Hooks.OpenMainView.Set(OpenMainView);
  StoryController::Hooks.CloseMainView.Set([] { UIManager::getInstance().Close<UIMainView>(); });
  RoomManager::Hooks.CloseMainView.Set([] { UIManager::getInstance().Close<UIMainView>(); });
  ShopInstall::Wire();
  RankInstall::Wire();
  NewPlayerInstall::Wire();
}
