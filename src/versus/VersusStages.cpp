#include "versus/VersusStages.h"

#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "platform/engine/Engine.h"
#include "tables/DataModuleManger.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"

void VersusStages::Install(MatchingHooks hooks) {
  installedHooks = std::move(hooks);
  UIMatchingResultView::GetMatching = [] { return matchingManager.get(); };
  UIMatchingCDView::GetMatching = [] { return matchingManager.get(); };
  GameManager::SetHook(GameStages::RobotManager, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    if (!engine) return;
    // A new boot (a second engine in one process) starts from nothing.
    matchingManager.reset();
    robotManager.reset();
    auto& registry = DataModuleManger::getInstance();
    robotManager = std::make_unique<RobotManager>(registry.GetDataModule<MatchRobotDataModule>(),
                                                  registry.GetDataModule<RobotDataModule>(), engine->Routines(),
                                                  RobotRound::Game());
  });
  GameManager::SetHook(GameStages::MatchingManagerInit, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    if (!engine || !robotManager) return;
    matchingManager = MatchingManager::Init(*robotManager, engine->Routines(), installedHooks);
  });
  GameManager::SetHook(GameStages::MatchingOffLine, [](GameManager& game) {
    if (matchingManager) matchingManager->OffLine(game.OfflineSeconds());
  });
  GameManager::SetHook(GameStages::MatchingSave, [](GameManager&) {
    if (matchingManager) matchingManager->SaveData();
  });
  GameManager::SetHook(GameStages::StartMatchingCD, [](GameManager&) {
    if (matchingManager) matchingManager->StartMatchingCD(true);
  });
}
