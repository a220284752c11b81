/*
 * Ties three of the SDK's video notifications to one request and passes them on through Answer as
 * true or false. The listening_ flag makes repeated starts and stops harmless, so a handler is
 * registered only once.
 */
#include "services/AdsEntity.h"

#include "platform/core/Log.h"

AdsEntity::AdsEntity(IAdMediationSdk& sdk, std::string adTrigger, std::function<void(bool)> callBack)
    : adTrigger(std::move(adTrigger)), callBack(std::move(callBack)), sdk_(sdk) {}

AdsEntity::~AdsEntity() {
  StopListening();
}

void AdsEntity::StartListening() {
  if (listening_) return;
  listening_ = true;
  RewardedVideoNotifications& video = sdk_.RewardedVideo();
  video.onAdRewarded.Add(GameAction<const std::string&>::Bind(this, &AdsEntity::OnAdRewarded));
  video.onAdClosed.Add(GameAction<>::Bind(this, &AdsEntity::OnAdClosed));
  video.onAdShowFailed.Add(GameAction<const std::string&>::Bind(this, &AdsEntity::OnAdShowFailed));
}

void AdsEntity::StopListening() {
  if (!listening_) return;
  listening_ = false;
  RewardedVideoNotifications& video = sdk_.RewardedVideo();
  // These pairs of object and method must match the ones StartListening adds; one left out would
  // stay registered and point at a destroyed request.
  video.onAdRewarded.Remove(GameAction<const std::string&>::Bind(this, &AdsEntity::OnAdRewarded));
  video.onAdClosed.Remove(GameAction<>::Bind(this, &AdsEntity::OnAdClosed));
  video.onAdShowFailed.Remove(GameAction<const std::string&>::Bind(this, &AdsEntity::OnAdShowFailed));
}

// A repeated reward notification for the same request pays nothing more.
void AdsEntity::OnAdRewarded(const std::string&) {
  if (rewarded_) return;
  // Set before the callback runs, so a second reward raised during it is dropped too.
  rewarded_ = true;
  Answer(true);
}

void AdsEntity::OnAdClosed() {
  Answer(false);
}

void AdsEntity::OnAdShowFailed(const std::string& why) {
  platform::Log::Warning("AdsEntity: the {} video could not be shown: {}", adTrigger, why);
  Answer(false);
}

void AdsEntity::Answer(bool rewarded) {
  // Copied: the callback may start the next request, which replaces this one.
  std::function<void(bool)> answer = callBack;
  // The call may destroy this object, so no member may be used after it, neither here nor in the
  // handlers.
  if (answer) answer(rewarded);
}
