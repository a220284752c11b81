/*
 * Connects the ranking to the rest of the game, mostly through hooks. RegisterTypes makes its
 * views and items known to the engine, and Wire registers the controller and fills the hooks of
 * matching, match end, main view and boot. The hooks look up the controller or view each time they
 * run, so they can be set before either exists. At the boot stages the controller gets its context
 * and starts, and the waiting reward is announced.
 */
#include "meta/rank/RankInstall.h"

#include "foundation/ControllerCatalog.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/ControllerManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "meta/home/UIMainView.h"
#include "meta/rank/RankController.h"
#include "meta/rank/UIRankItem.h"
#include "meta/rank/UIRankRewardItem.h"
#include "meta/rank/UIRankRewardView.h"
#include "meta/rank/UIRankView.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/PlayerStages.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "versus/MatchEndController.h"
#include "versus/VersusStages.h"

namespace {

UIRankView* ActiveRankView() {
  UIRankView* view = UIManager::getInstance().GetView<UIRankView>();
  // An open but hidden view counts as absent, so match updates do not touch it.
  return view && view->GetNode()->ActiveInHierarchy() ? view : nullptr;
}

void ShowNoNetworkBox() {
  PopupBoxData box;
  box.title = "没有网络";
  box.info = "网络无法链接，无法领取奖励";
  // Only the picture needs the engine; without one the box is still shown with its text.
  if (platform::Engine* engine = platform::Engine::Get())
    box.icon = engine->Ui().ResolveSprite(std::string(GameConfig::AtlasRankView) + "/UI_PHB_wuwangluo_01");
  PopupBoxManager::Show(box);
}

RankController::Context GameContext() {
  RankController::Context context;
  context.NetAvailable = [] { return GameClock::NetAvailable(); };
  // The clock is looked up at each call, so one created later is used from then on. Until then the
  // system time stands in, without the clock's own guard against going back.
  context.Now = [] {
    GameClock* clock = GameClock::Instance();
    return clock ? clock->RewardTime() : platform::DateTime::Now();
  };
  context.Player = [] { return PlayerStages::GetPlayerInfo(); };
  context.ShowNoNetworkBox = ShowNoNetworkBox;
  // The runner is left at nullptr, which makes SetContext build its routine scope with the default
  // runner.
  return context;
}

void WireMatching() {
  MatchingHooks& matching = VersusStages::Hooks;
  matching.RefreshMatchingCD.Set([] {
    if (RankController* rank = RankInstall::Rank()) rank->RefreshMatchingCD();
  });
  matching.ChangeMatchState.Set([] {
    if (UIRankView* view = ActiveRankView()) view->ChangeMatchState();
  });
  // The number passed by the hook is not used; the view is only told to refresh.
  matching.RefreshMatchingDuration.Set([](int) {
    if (UIRankView* view = ActiveRankView()) view->RefreshMatchingDuration();
  });
}

// The end of a match: the main view turned to its 对战 tab.
void WireMatchEnd() {
  MatchEndController::Hooks.OpenTogglePVP.Set([] {
    if (UIMainView* main = UIManager::getInstance().GetView<UIMainView>()) main->OpenTogglePVP();
  });
}

void WirePage() {
  UIRankView::RankViewHooks& page = UIRankView::Hooks;
  page.GetRankController.Set([] { return RankInstall::Rank(); });
  page.NetAvailable.Set([] { return GameClock::NetAvailable(); });
  // The wrapper coroutine is needed because the hook promises a UIBase*, while Open yields the
  // concrete view.
  UIMainView::Hooks.OpenRankPage.Set([]() -> platform::Task<UIBase*> {
    co_return co_await UIManager::getInstance().Open<UIRankView>();
  });
}

}  // namespace

RankController* RankInstall::Rank() {
  ControllerManager* controllers = ControllerManager::Game();
  // Gives nullptr while there is no registry, so every caller tests the result.
  return controllers ? controllers->GetController<RankController>() : nullptr;
}

void RankInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIRankView>(registry, UIRankView::ClassName);
  RegisterUIView<UIRankRewardView>(registry, UIRankRewardView::ClassName);
  registry.Register<UIRankItem>(UIRankItem::ClassName);
  registry.Register<UIRankRewardItem>(UIRankRewardItem::ClassName);
}

// Only registers and stores functions; the controller itself is first asked for when one of the
// hooks runs.
void RankInstall::Wire() {
  ControllerCatalog::Game().Register<RankController>();
  PlayerStages::Hooks.SetLastRank.Set([](int rank) {
    if (RankController* controller = Rank()) controller->LastRank = rank;
  });
  WireMatching();
  WireMatchEnd();
  WirePage();
  GameBoot::InstallHook(GameStage::RankStartTime, [](GameManager&) {
    RankController* rank = Rank();
    if (!rank) return;
    // The context must come before StartTime, which looks for the season at once: with an empty
    // context HasNet is false and no season would be found. When the stage runs again, the scope
    // is rebuilt but the subscription is kept.
    rank->SetContext(GameContext());
    rank->StartTime();
  });
  GameBoot::InstallHook(GameStage::CheckRankReward, [](GameManager&) {
    RankController* rank = Rank();
    // Sent with false as well, when nothing waits or there is no controller, so listeners also
    // learn that a reward is no longer waiting.
    EventManager::TriggerActionOnRankReward(rank && rank->HasRewardWaiting());
  });
}
