// SDKManager: the one door of the game to its platform services. Views ask
// for a rewarded video and report what the player does; the SDK wrappers,
// the local providers and the remote settings sit behind it.
//
//   SDKManager::Init(SDKSettings::From(settings, dataDir));   // boot, first stage
//   SDKManager::ShowVideo(ADTrigger::AddPower, [] { player.AddRes(0, 1, true); });
//   SDKManager::LogEvent("Game_Story_Enter", "101");
//
// Lower folders reach it through the service locator, which the game
// answers with it once (app/GameServiceAnswers):
//   GameServices::Instance().LogEvent("Game_PVP_Success", "");
//   GameServices::Instance().ShowVideo("AddPower", [] { AddOnePower(); });
//
// ShowVideo reports "AD_<trigger>_click" and then, when a video is ready,
// shows it: "_success" and the callback after the reward, "_fail" after a
// close or a failed show. With rewarded videos switched off for this version
// (remote AdConfig) nothing happens at all; with none ready the player gets
// the tip "网络不佳，请稍后再试！".
#pragma once

#include "services/ADTrigger.h"
#include "services/IAdMediationSdk.h"
#include "services/SDKSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class SDKManager {
 public:
  using VideoCallBack = std::function<void()>;

  SDKManager() = delete;

  // Starts the remote settings download (when an address is set) and the
  // wrappers: usage statistics (once the key document is settled), ads,
  // social and event statistics. `ads` replaces the local video provider
  // (tests). A second Init is refused (logged).
  static void Init(const SDKSettings& settings, std::unique_ptr<IAdMediationSdk> ads = nullptr);
  static void ShowVideo(ADTrigger aDTrigger, VideoCallBack callBack);
  // The same by trigger name; an unknown name is logged and shows nothing.
  static void ShowVideoByName(std::string_view triggerName, VideoCallBack callBack);
  static void LogEvent(const std::string& pointName, const std::string& value);

  // True while the running engine has the services started (they go with its scenes).
  static bool IsInit();
  // Forgets the remote settings (tests); the wrappers' scene objects go with their engine.
  static void Release();

 private:
  static void OnVideo(ADTrigger aDTrigger, const VideoCallBack& callBack, bool isRewarded);
  static std::string AdEventName(ADTrigger aDTrigger, std::string_view suffix);
};
