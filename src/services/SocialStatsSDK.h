// SocialStatsSDK: the social network's app-events wrapper, a singleton scene
// component. Init listens to the application's pauses (nothing to do there)
// and reports an app activation once the SDK is initialised.
//
//   SocialStatsSDK* social = SocialStatsSDK::Instance();
//   social->Init(std::make_unique<LocalSocialStats>(file));
//   social->LogEvent("UI_Shop_Click", "");
#pragma once

#include "foundation/EventManager.h"
#include "foundation/SingletonMono.h"
#include "services/local/LocalSocialStats.h"

#include <memory>
#include <string>

class SocialStatsSDK : public SingletonMono<SocialStatsSDK> {
 public:
  void Init(std::unique_ptr<LocalSocialStats> sdk);
  void LogEvent(const std::string& key, const std::string& value);
  LocalSocialStats* Sdk() const { return sdk_.get(); }
  void OnDestroy() override;

 private:
  std::unique_ptr<LocalSocialStats> sdk_;
  GameEventListener pauseListener_;
};
