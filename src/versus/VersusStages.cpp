/*
 * Builds the robots and matchmaking during boot and passes the later stages on to matchmaking. The
 * RobotManager stage has to run before MatchingManagerInit, which builds on its result.
 */
#include "versus/VersusStages.h"

#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "platform/engine/Engine.h"
#include "tables/DataModuleManger.h"

void VersusStages::Wire() {
  GameBoot::InstallHook(GameStage::RobotManager, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    if (!engine) return;
    // A new boot (a second engine in one process) starts from nothing.
    matchingManager.reset();
    // Released after matchmaking, which was made with this robot manager.
    robotManager.reset();
    auto& registry = DataModuleManger::getInstance();
    robotManager = std::make_unique<RobotManager>(registry.GetDataModule<MatchRobotDataModule>(),
                                                  registry.GetDataModule<RobotDataModule>(), engine->Routines(),
                                                  RobotRound::Game());
  });
  GameBoot::InstallHook(GameStage::MatchingManagerInit, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    // Without robots no matchmaking is made; the stages below then find a null pointer and do
    // nothing.
    if (!engine || !robotManager) return;
    matchingManager = MatchingManager::Init(*robotManager, engine->Routines(), MatchingManager::Game(), Hooks);
  });
  GameBoot::InstallHook(GameStage::MatchingOffLine, [](GameManager&) {
    // The seconds away come from GameClock, so its instance has to exist by this stage.
    if (matchingManager) matchingManager->OffLine(GameClock::Instance()->OfflineSeconds());
  });
  GameBoot::InstallHook(GameStage::MatchingSave, [](GameManager&) {
    if (matchingManager) matchingManager->SaveData();
  });
  GameBoot::InstallHook(GameStage::StartMatchingCD, [](GameManager&) {
    if (matchingManager) matchingManager->StartMatchingCD(true);
  });
}
