// IAdMediationSdk: what the game uses of an ad-mediation SDK. The shipped
// provider is LocalAdMediation (services/local/); tests drive a fake.
//
//   sdk.Init(appKey);
//   sdk.RewardedVideo().onAdRewarded.Add(GameAction<const std::string&>::Bind(this, &AdsEntity::OnRewarded));
//   if (sdk.IsRewardedVideoAvailable()) sdk.ShowRewardedVideo("AddPower");
//
// The notifications of one video arrive on the main thread, in the order
// opened, started, (clicked), ended, rewarded, closed; a video that cannot be
// shown raises show failed instead.
#pragma once

#include "foundation/MulticastAction.h"

#include <string>

struct RewardedVideoNotifications {
  MulticastAction<> onAdOpened;
  MulticastAction<> onAdStarted;
  MulticastAction<> onAdEnded;
  MulticastAction<const std::string&> onAdRewarded;  // placement name
  MulticastAction<> onAdClosed;
  MulticastAction<const std::string&> onAdShowFailed;  // why
  MulticastAction<> onAdClicked;
};

class IAdMediationSdk {
 public:
  virtual ~IAdMediationSdk() = default;

  virtual void Init(const std::string& appKey) = 0;
  virtual void OnApplicationPause(bool isPause) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;
  virtual RewardedVideoNotifications& RewardedVideo() = 0;
};
