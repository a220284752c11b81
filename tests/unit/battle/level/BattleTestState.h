// BattleTestState: the process-wide state a battle test leaves behind (boot
// stages, controller catalog, asset cache, pools, tables, hooks, the profile
// in use), reset before and after each test so that tests do not see each
// other; and the battle's boot as the game wires it, with the tables left to
// the test.
//
//   options.firstScene = [](platform::Engine& engine) { BootBattle(engine); };
//   WireBattleBoot();    // before the harness boots
#pragma once

#include "battle/BattleInstall.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "battle/view/UIBattleView.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/engine/Engine.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "ui/UIInstall.h"
#include "ui/UIManager.h"

inline void ResetBattleTestState() {
  GameManager::ClearStages();
  ControllerCatalog::Game().Clear();
  ResourcesManager::Clear();
  PoolManager::listPool.clear();
  PoolManager::listQueue.clear();
  DataModuleManger::getInstance().ClearAll();
  RoomManager::Hooks = {};
  RoomManager::UsePlay(nullptr);
  LevelEndTools::Hooks = {};
  UIBattleView::Hooks = {};
  PlayerStages::Hooks = {};
  PlayerStages::UsePlayerInfo(nullptr);
}

// The game's profile and battle stages; the tables are the test's own (none are loaded).
inline void WireBattleBoot() {
  GameManager::InstallStage(GameStage::RegisterDataModule, [](GameManager&) -> platform::Task<void> { co_return; });
  GameManager::InstallHook(GameStage::UIManagerSetRoot, [](GameManager& manager) {
    UIManager::getInstance().SetUIRoot(manager.UIRoot.Get());
    UIManager::getInstance().SetPopupRoot(manager.PopupRoot.Get());
  });
  PlayerStages::Wire();
  BattleInstall::Wire();
}

// The types the battle's templates name (the foundation's behaviours, the
// interface's and the battle's own), then the scenes: "Main" boots.
inline void BootBattle(platform::Engine& engine) {
  GameScenes::RegisterComponents(engine.Components(), &engine.Ui());
  UIInstall::RegisterTypes(engine);
  BattleInstall::RegisterTypes(engine);
  GameScenes::Boot(engine);
}
