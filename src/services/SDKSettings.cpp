/*
 * Copies the service settings into one plain struct, pulling the two video times into fixed ranges
 * on the way.
 */
#include "services/SDKSettings.h"

#include "platform/core/Settings.h"

#include <algorithm>

SDKSettings SDKSettings::From(const platform::Settings& settings,
                              const std::filesystem::path& dataDirectory) {
  SDKSettings out;
  out.dataDirectory = dataDirectory;
  out.usageStatsKey = settings.UsageStatsKey();
  out.eventStatsKey = settings.EventStatsKey();
  out.advertisingKey = settings.AdvertisingKey();
  out.remoteSettingsAddress = settings.RemoteSettingsAddress();
  out.allowLoopbackHttp = settings.GetBool(kAllowLoopbackHttp, false);
  out.rewardedVideosAvailable = settings.RewardedVideosAvailable();
  // A value outside the range moves to the nearest limit: 0 becomes 1 and 500 becomes 120. The
  // loading time below may be 0.
  out.rewardedVideoSeconds = std::clamp(settings.GetInt(kRewardedVideoSeconds, 15), 1, 120);
  out.rewardedVideoLoadingSeconds = std::clamp(settings.GetInt(kRewardedVideoLoadingSeconds, 3), 0, 600);
  return out;
}
