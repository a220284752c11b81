#include "services/ServicesInstall.h"

#include "foundation/GameBoot.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "services/ChannelManager.h"
#include "services/SDKManager.h"
#include "services/SDKSettings.h"
#include "services/UIAdOverlay.h"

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
  GameBoot::InstallHook(GameStage::LogGameStart, [](GameManager&) { SDKManager::LogEvent("GameStart", ""); });
}
