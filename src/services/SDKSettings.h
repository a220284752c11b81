// SDKSettings: what the services read from the settings file at start-up.
// Keys and addresses live here and in the file, never in the code or the log.
//
//   SDKManager::Init(SDKSettings::From(engine.GetSettings(), engine.Options().dataDirectory));
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Settings;
}

struct SDKSettings {
  static constexpr const char* kAllowLoopbackHttp = "remoteSettingsAllowLoopbackHttp";
  static constexpr const char* kRewardedVideoSeconds = "rewardedVideoSeconds";
  static constexpr const char* kRewardedVideoLoadingSeconds = "rewardedVideoLoadingSeconds";

  std::filesystem::path dataDirectory;  // the sinks' files go to <data>/analytics; empty: memory only
  std::string usageStatsKey;
  std::string eventStatsKey;
  std::string advertisingKey;
  std::string remoteSettingsAddress;  // empty: no remote settings
  bool allowLoopbackHttp = false;     // tests only: http://127.0.0.1 may serve the remote settings
  bool rewardedVideosAvailable = true;
  int rewardedVideoSeconds = 15;
  int rewardedVideoLoadingSeconds = 3;

  static SDKSettings From(const platform::Settings& settings, const std::filesystem::path& dataDirectory);
};
