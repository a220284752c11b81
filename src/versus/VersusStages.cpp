#include "versus/VersusStages.h"

#include "foundation/GameManager.h"
#include "platform/engine/Engine.h"
#include "tables/DataModuleManger.h"

void VersusStages::Wire() {
  GameManager::InstallHook(GameStage::RobotManager, [](GameManager&) {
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
  GameManager::InstallHook(GameStage::MatchingManagerInit, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    if (!engine || !robotManager) return;
    matchingManager = MatchingManager::Init(*robotManager, engine->Routines(), MatchingManager::Game(), Hooks);
  });
  GameManager::InstallHook(GameStage::MatchingOffLine, [](GameManager& game) {
    if (matchingManager) matchingManager->OffLine(game.OfflineSeconds());
  });
  GameManager::InstallHook(GameStage::MatchingSave, [](GameManager&) {
    if (matchingManager) matchingManager->SaveData();
  });
  GameManager::InstallHook(GameStage::StartMatchingCD, [](GameManager&) {
    if (matchingManager) matchingManager->StartMatchingCD(true);
  });
}
