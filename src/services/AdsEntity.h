// AdsEntity: one rewarded-video request. While it listens, the SDK's reward
// calls it back with true, and a close or a failed show with false; the other
// notifications do nothing. One video can call back twice (rewarded, then
// closed). Destroying it stops the listening.
//
//   auto entity = std::make_unique<AdsEntity>(sdk, "AddPower", [](bool rewarded) { ... });
//   entity->StartListening();
//   sdk.ShowRewardedVideo("AddPower");
#pragma once

#include "services/IAdMediationSdk.h"

#include <functional>
#include <string>

class AdsEntity {
 public:
  AdsEntity(IAdMediationSdk& sdk, std::string adTrigger, std::function<void(bool)> callBack);
  ~AdsEntity();
  AdsEntity(const AdsEntity&) = delete;
  AdsEntity& operator=(const AdsEntity&) = delete;

  void StartListening();
  void StopListening();

  std::string adTrigger;
  std::function<void(bool)> callBack;

 private:
  void OnAdRewarded(const std::string& placement);
  void OnAdClosed();
  void OnAdShowFailed(const std::string& why);
  void Answer(bool rewarded);

  IAdMediationSdk& sdk_;
  bool listening_ = false;
  bool rewarded_ = false;
};
