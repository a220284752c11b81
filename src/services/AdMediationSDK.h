// AdMediationSDK: the game's wrapper of the ad-mediation SDK, a scene
// component that lives for the whole run. It passes the application's pauses
// to the SDK, keeps an interstitial loading (no view of the game shows one),
// and holds at most one rewarded-video request: a new one silences the last.
//
//   AdMediationSDK* ads = AdMediationSDK::Instance();
//   ads->Init(std::make_unique<LocalAdMediation>(settings), settings.AdvertisingKey());
//   if (ads->IsRewardedVideoAvailable())
//     ads->ShowReward("AddPower", [](bool rewarded) { ... });
#pragma once

#include "foundation/EventManager.h"
#include "foundation/SingletonMono.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "services/AdsEntity.h"
#include "services/IAdMediationSdk.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

class AdMediationSDK : public SingletonMono<AdMediationSDK> {
 public:
  static constexpr double kInterstitialSeconds = 30;

  // Takes the SDK for the rest of the run; a second Init is refused (logged).
  void Init(std::unique_ptr<IAdMediationSdk> sdk, const std::string& appKey);
  bool IsRewardedVideoAvailable() const;
  // Drops the current request, makes the new one current and, when a video
  // is available, shows it with aDTrigger as the placement.
  void ShowReward(const std::string& aDTrigger, std::function<void(bool)> CallBack);

  IAdMediationSdk* Sdk() const { return sdk_.get(); }
  void OnDestroy() override;

  std::unique_ptr<AdsEntity> adsEntity;

 private:
  void OnApplicationPause(const std::any& isPause);
  platform::Task<void> YieldLoadInterstitial();

  std::unique_ptr<IAdMediationSdk> sdk_;
  GameEventListener pauseListener_;
  platform::TaskHandle interstitialTask_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
