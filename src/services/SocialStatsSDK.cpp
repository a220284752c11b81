/*
 * Forwards app events to the SDK object it owns. Init has to hand that object over first, since
 * events logged without one are dropped. A repeated Init replaces the object but keeps the one
 * pause listener, which OnDestroy removes.
 */
#include "services/SocialStatsSDK.h"

#include "foundation/EventNames.h"

void SocialStatsSDK::Init(std::unique_ptr<LocalSocialStats> sdk) {
  sdk_ = std::move(sdk);
  if (!sdk_) return;
  if (!pauseListener_) {
    pauseListener_ = GameEventListener([](const std::any&) {});
    EventManager::Add(EventNames::APPLICATION_PAUSE, pauseListener_);
  }
  if (sdk_->IsInitialized()) {
    // Init is not called again here, so no completion would report the activation.
    sdk_->ActivateApp();
    return;
  }
  LocalSocialStats* social = sdk_.get();
  social->Init([social] { social->ActivateApp(); });
}

void SocialStatsSDK::LogEvent(const std::string& key, const std::string& value) {
  if (!sdk_) return;
  if (value.empty())
    sdk_->LogAppEvent(key, std::nullopt, {});
  else
    sdk_->LogAppEvent(key, std::nullopt, {{LocalSocialStats::kParamsKey, value}});
}

void SocialStatsSDK::OnDestroy() {
  if (pauseListener_) EventManager::Remove(EventNames::APPLICATION_PAUSE, pauseListener_);
  pauseListener_ = {};
  SingletonMono<SocialStatsSDK>::OnDestroy();
}
