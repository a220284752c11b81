/*
 * Connects SDKManager to two boot stages and to the hook slots declared by the battle, story and
 * meta code. The slots are filled at once, but SDKManager itself starts only when its stage runs.
 */
#include "app/ServicesWiring.h"

#include "battle/LevelEndHooks.h"
#include "battle/RoomManager.h"
#include "foundation/GameManager.h"
#include "foundation/GameStages.h"
#include "meta/UIMainView.h"
#include "platform/engine/Engine.h"
#include "services/SDKManager.h"
#include "services/SDKSettings.h"
#include "services/UIAdOverlay.h"
#include "story/OperaController.h"

void ServicesWiring::Install(platform::Engine& engine) {
  UIAdOverlay::RegisterComponents(engine.Components());
  GameManager::SetHook(GameStages::SDKManagerInit, [](GameManager&) {
    // The hook is handed only a GameManager, so the engine is looked up when the stage runs, and
    // the settings are read then.
    platform::Engine* running = platform::Engine::Get();
    SDKManager::Init(SDKSettings::From(running->GetSettings(), running->Options().dataDirectory));
  });
  GameManager::SetHook(GameStages::LogGameStart, [](GameManager&) { SDKManager::LogEvent("GameStart", ""); });

  // A new call site: its folder declares the hook, and it gets its line here.
  RoomManager::Hooks.LogEvent = &SDKManager::LogEvent;
  LevelEndHooks::Get().LogEvent = &SDKManager::LogEvent;
  LevelEndHooks::Get().ShowVideo = &SDKManager::ShowVideoByName;
  OperaController::Hooks.LogEvent = &SDKManager::LogEvent;
  UIMainView::Hooks.LogEvent = &SDKManager::LogEvent;
}
