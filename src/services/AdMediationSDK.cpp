/*
 * Owns one mediation SDK and connects it to the game's pauses, its loading loop and its reward
 * requests. Init sets all of that up; before it, availability reads false and ShowReward only
 * logs. ShowReward keeps its request in adsEntity, which holds a reference to the SDK, so the SDK
 * must outlive it.
 */
#include "services/AdMediationSDK.h"

#include "foundation/EventNames.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"

void AdMediationSDK::Init(std::unique_ptr<IAdMediationSdk> sdk, const std::string& appKey) {
  if (sdk_) {
    platform::Log::Error("AdMediationSDK: Init called twice; the first SDK stays");
    return;
  }
  sdk_ = std::move(sdk);
  pauseListener_ = GameEventListener([this](const std::any& isPause) { OnApplicationPause(isPause); });
  EventManager::Add(EventNames::APPLICATION_PAUSE, pauseListener_);
  sdk_->Init(appKey);
  if (platform::Engine::Get() != nullptr)
    interstitialTask_ = routines_.Start(YieldLoadInterstitial(), "AdMediationSDK::YieldLoadInterstitial");
}

void AdMediationSDK::OnDestroy() {
  interstitialTask_.Stop();
  if (pauseListener_) EventManager::Remove(EventNames::APPLICATION_PAUSE, pauseListener_);
  pauseListener_ = {};
  adsEntity.reset();  // before the SDK it listens to
  sdk_.reset();
  SingletonMono<AdMediationSDK>::OnDestroy();
}

void AdMediationSDK::OnApplicationPause(const std::any& isPause) {
  // The pointer form of any_cast yields null for a payload that is not a bool, so such an event is
  // ignored instead of throwing.
  const bool* paused = std::any_cast<bool>(&isPause);
  if (sdk_ && paused) sdk_->OnApplicationPause(*paused);
}

bool AdMediationSDK::IsRewardedVideoAvailable() const {
  return sdk_ && sdk_->IsRewardedVideoAvailable();
}

void AdMediationSDK::ShowReward(const std::string& aDTrigger, std::function<void(bool)> CallBack) {
  if (!sdk_) {
    platform::Log::Warning("AdMediationSDK: ShowReward({}) before Init; nothing is shown", aDTrigger);
    return;
  }
  if (adsEntity) adsEntity->StopListening();
  adsEntity = std::make_unique<AdsEntity>(*sdk_, aDTrigger, std::move(CallBack));
  // Listening starts before the show, so a notification raised during ShowRewardedVideo still
  // reaches the new request.
  adsEntity->StartListening();
  if (sdk_->IsRewardedVideoAvailable()) sdk_->ShowRewardedVideo(aDTrigger);
}

platform::Task<void> AdMediationSDK::YieldLoadInterstitial() {
  while (true) {
    if (sdk_) sdk_->LoadInterstitial();
    // Loads are asked for at about 0, 30 and 60 seconds and so on; the loop has no exit and ends
    // when its task is stopped.
    co_await platform::WaitForSeconds(kInterstitialSeconds);
  }
}
