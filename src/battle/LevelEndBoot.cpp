/*
 * Connects the level end's controllers, views and offers to the room's hooks and to the battle
 * controller. Install replaces four hooks outright and wraps the fifth, OpenBattleView, so the
 * battle controller gets its offers each time a battle view is opened. Component types need a
 * running engine, so registration is tried at install and again before each view opened here. An
 * offer whose view fails to open ends the game or starts the level instead.
 */
#include "battle/LevelEndBoot.h"

#include "battle/BattleController.h"
#include "battle/BattleManager.h"
#include "battle/BattleRoom.h"
#include "battle/LevelEndController.h"
#include "battle/LevelEndTools.h"
#include "battle/LevelManager.h"
#include "battle/RoomManager.h"
#include "battle/SearchLevelEndController.h"
#include "battle/UILevelEndView.h"
#include "battle/UIResurrectionView.h"
#include "battle/UISearchLevelEndView.h"
#include "battle/UISpecialCluesItem.h"
#include "battle/UISpecialCluesPromptView.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <exception>

namespace {

// Does nothing while no engine runs, which lets Install come before the boot; OpenView calls it
// again once a view is wanted.
void RegisterNow() {
  if (platform::Engine* engine = platform::Engine::Get())
    LevelEndBoot::RegisterComponents(engine->Components());
}

template <typename T>
platform::Task<void> OpenView() {
  // The types have to be in the registry before the view's template is opened, and Install may
  // have run too early to put them there.
  RegisterNow();
  co_await UIManager::getInstance().Open<T>();
}

// The offer is the only way on from a time-up: without it the game is scored.
platform::Task<void> OpenResurrection() {
  try {
    // Awaited inside the try, so a failure at any point of the opening ends up in the catch.
    co_await OpenView<UIResurrectionView>();
  } catch (const std::exception& error) {
    platform::Log::Error("LevelEndBoot: the resurrection offer cannot open ({}); the game ends",
                         error.what());
    if (GameManager* game = GameManager::Instance()) game->EndGame(true);
  }
}

// Without the prompt the level starts at once.
platform::Task<void> OpenSpecialClues() {
  try {
    co_await OpenView<UISpecialCluesPromptView>();
  } catch (const std::exception& error) {
    platform::Log::Error("LevelEndBoot: the special clues cannot open ({}); the level starts", error.what());
    BattleManager* battle = BattleRoom::Battle();
    if (battle && battle->LevelManager) battle->LevelManager->YieldStartLevel();
  }
}

}  // namespace

void LevelEndBoot::Install() {
  ControllerCatalog::Game().Register<LevelEndController>();
  ControllerCatalog::Game().Register<SearchLevelEndController>();
  RoomHooks& hooks = RoomManager::Hooks;
  hooks.SetLevelEndComplete = [](bool isComplete) {
    if (LevelEndController* end = LevelEndController::Get()) end->IsComplete = isComplete;
  };
  hooks.OpenLevelEndView = [] { return OpenView<UILevelEndView>(); };
  hooks.SetSearchLevelEnd = [](const SearchLevelEndData& data) {
    SearchLevelEndController* end = SearchLevelEndController::Get();
    // The values have no other place to go, so without a controller they are dropped.
    if (end == nullptr) return;
    end->LastExp = data.LastExp;
    end->CurExp = data.CurExp;
    end->LastLevelData = data.LastLevelData;
    end->CurLevelData = data.CurLevelData;
  };
  hooks.OpenSearchLevelEndView = [] { return OpenView<UISearchLevelEndView>(); };
  // A copy of the earlier hook, taken before the slot is overwritten. Reading the slot from inside
  // the new lambda would make it call itself.
  auto openBattleView = hooks.OpenBattleView;
  // The captured hook lives in the lambda object, not in the coroutine's frame, so this hook must
  // not be replaced while a task it returned is still running.
  hooks.OpenBattleView = [openBattleView]() -> platform::Task<void> {
    if (BattleController* battle = BattleController::Get()) WireBattleController(*battle);
    if (openBattleView) co_await openBattleView();
  };
  RegisterNow();
}

void LevelEndBoot::WireBattleController(BattleController& battle) {
  // Assigned without a check, so each opened battle view puts these two offers back over whatever
  // was set on the controller before.
  battle.ShowResurrectionView = [] { LevelEndTools::Start(OpenResurrection(), "the resurrection offer"); };
  battle.ShowSpecialCluesPrompt = [] { LevelEndTools::Start(OpenSpecialClues(), "the special clues"); };
}

void LevelEndBoot::RegisterComponents(platform::ComponentRegistry& registry) {
  // One name stands for all five types, so they have to be registered together; a type added below
  // is skipped as well once this name is found.
  if (registry.Find(UILevelEndView::ClassName)) return;
  RegisterUIView<UILevelEndView>(registry, UILevelEndView::ClassName);
  RegisterUIView<UISearchLevelEndView>(registry, UISearchLevelEndView::ClassName);
  RegisterUIView<UIResurrectionView>(registry, UIResurrectionView::ClassName);
  RegisterUIView<UISpecialCluesPromptView>(registry, UISpecialCluesPromptView::ClassName);
  RegisterUIView<UISpecialCluesItem>(registry, UISpecialCluesItem::ClassName);
}
