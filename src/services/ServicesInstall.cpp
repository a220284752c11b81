#include "services/ServicesInstall.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameBoot.h"
#include "meta/UIMainView.h"
#include "meta/UISelectHeadView.h"
#include "meta/power/PowerAddController.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "services/ChannelManager.h"
#include "services/SDKManager.h"
#include "services/SDKSettings.h"
#include "services/UIAdOverlay.h"
#include "story/OperaController.h"
#include "versus/MatchEndController.h"

void ServicesInstall::RegisterTypes(platform::Engine& engine) {
  UIAdOverlay::RegisterComponents(engine.Components());
}

void ServicesInstall::Wire() {
  GameBoot::InstallHook(GameStage::SDKManagerInit, [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    SDKManager::Init(SDKSettings::From(engine->GetSettings(), engine->Options().dataDirectory));
  });
  // The download started with the SDKs; its 2-second time-out bounds this wait.
  GameBoot::InstallStage(GameStage::RemoteSettings, [](GameManager&) -> platform::Task<void> {
    // Nothing to wait for (no address, or the answers are in): not even a frame.
    if (!ChannelManager::getInstance().IsDownloading()) co_return;
    co_await platform::WaitUntil([] { return !ChannelManager::getInstance().IsDownloading(); });
  });
  GameBoot::InstallHook(GameStage::LogGameStart,
                           [](GameManager&) { SDKManager::LogEvent("GameStart", ""); });

  // Every call site of a lower folder: its hook, one line.
  RoomManager::Hooks.LogEvent.Set(&SDKManager::LogEvent);
  LevelEndTools::Hooks.LogEvent.Set(&SDKManager::LogEvent);
  LevelEndTools::Hooks.ShowVideo.Set(&SDKManager::ShowVideoByName);
  OperaController::Hooks.LogEvent.Set(&SDKManager::LogEvent);
  UIMainView::Hooks.LogEvent.Set(&SDKManager::LogEvent);
  MatchEndController::Hooks.LogEvent.Set(&SDKManager::LogEvent);  // "Game_PVP_Success", "Game_PVP_False"
  PowerAddController::Hooks.ShowVideo.Set(&SDKManager::ShowVideoByName);  // "AddPower"
  UISelectHeadView::Hooks.ShowVideo.Set(&SDKManager::ShowVideoByName);    // "InsertVideo": a locked head
}
