// LocalAdMediation: the rewarded-video provider of this platform, with the
// shape of an ad-mediation SDK. A video plays as the full-screen UIAdOverlay:
// opened and started when it is up, a countdown of videoSeconds, then ended
// and rewarded, and closed when the player taps btnAdClose; a tap on the film
// is clicked. After each video the next one is "loading" for loadingSeconds.
// A video that cannot be shown (none ready, or no overlay) raises show failed.
//
//   auto sdk = std::make_unique<LocalAdMediation>(LocalAdMediation::Options{.available = true});
//   sdk->Init(appKey);
//   sdk->RewardedVideo().onAdRewarded.Add(...);
//   sdk->ShowRewardedVideo("AddPower");
//
// The overlay is drawn above every interface layer, popups included.
// Countdown and loading run on game time and stand still while the
// application is in the background. Interstitials are only counted.
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "services/IAdMediationSdk.h"

#include <string>

class UIAdOverlay;
namespace platform {
class Node;
}

class LocalAdMediation : public IAdMediationSdk {
 public:
  struct Options {
    bool available = true;      // whether any video is ever ready (a setting)
    int videoSeconds = 15;      // the countdown before the reward
    double loadingSeconds = 3;  // after each video, before the next is ready
  };

  explicit LocalAdMediation(Options options);
  ~LocalAdMediation() override;

  void Init(const std::string& appKey) override;
  void OnApplicationPause(bool isPause) override { paused_ = isPause; }
  void LoadInterstitial() override { ++interstitialLoads_; }
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placementName) override;
  RewardedVideoNotifications& RewardedVideo() override { return notifications_; }

  bool IsShowing() const { return showing_; }

 private:
  platform::Task<void> YieldPlay(std::string placementName);
  platform::Task<void> YieldSeconds(double seconds);
  void Detach();
  static platform::Node* OverlayLayer();

  Options options_;
  RewardedVideoNotifications notifications_;
  platform::TaskHandle playTask_;
  platform::Ref<UIAdOverlay> overlay_;
  bool init_ = false;
  bool paused_ = false;
  bool showing_ = false;
  bool loading_ = false;
  bool closeTapped_ = false;
  int interstitialLoads_ = 0;
  platform::RoutineScope routines_;  // the last member: stopped first
};
