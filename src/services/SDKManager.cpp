/*
 * Starts the service wrappers in one pass and routes the game's video requests and events to them.
 * Init configures the remote settings first, because the usage key and the rewarded-video switch
 * are read from them, then gives each wrapper its provider. ShowVideo checks the switch, reports
 * the click and hands a callback to the ad wrapper; the answer returns through OnVideo, which
 * reports the outcome and, after a reward, runs the caller's callback. Reports go through
 * LogEvent, which fans them out to three statistics wrappers.
 */
#include "services/SDKManager.h"

#include "foundation/GameConfig.h"
#include "platform/core/Log.h"
#include "services/ADEvent.h"
#include "services/AdMediationSDK.h"
#include "services/ChannelManager.h"
#include "services/EventStatsSDK.h"
#include "services/SocialStatsSDK.h"
#include "services/UsageStatsSDK.h"
#include "services/local/LocalAdMediation.h"
#include "ui/PopupBoxManager.h"

#include <memory>

namespace {

// An empty data directory gives an empty path, not a relative "analytics" folder under the working
// directory.
std::filesystem::path SinkFile(const SDKSettings& settings, const char* name) {
  if (settings.dataDirectory.empty()) return {};
  return settings.dataDirectory / "analytics" / name;
}

}  // namespace

void SDKManager::Init(const SDKSettings& settings, std::unique_ptr<IAdMediationSdk> ads) {
  if (IsInit()) {
    platform::Log::Error("SDKManager: Init called twice; the first settings stay");
    return;
  }
  // A new run (a new engine) starts from fresh remote settings.
  ChannelManager::Release();
  ChannelManager& channel = ChannelManager::getInstance();
  channel.Configure({.baseAddress = settings.remoteSettingsAddress,
                     .builtInTallyKey = settings.usageStatsKey,
                     .allowLoopbackHttp = settings.allowLoopbackHttp,
                     .version = {}});

  if (UsageStatsSDK* usage = UsageStatsSDK::Instance())
    usage->SetActivity(std::make_unique<LocalTallyActivity>(SinkFile(settings, "usage_stats.jsonl")));
  // This may run after Init has returned, so it copies the key instead of referring to settings,
  // and looks the wrapper up again in case its scene object has gone.
  auto initUsage = [builtInKey = settings.usageStatsKey] {
    if (UsageStatsSDK* usage = UsageStatsSDK::Existing())
      usage->InitSdk(ChannelManager::getInstance().GetCurVersionCloudKeyConfig(), builtInKey);
  };
  // The usage key may come with the remote settings: its wrapper starts once they are settled.
  if (!channel.DownLoadConfig(initUsage)) initUsage();
  if (!ads) {
    ads = std::make_unique<LocalAdMediation>(
        LocalAdMediation::Options{.available = settings.rewardedVideosAvailable,
                                  .videoSeconds = settings.rewardedVideoSeconds,
                                  .loadingSeconds = double(settings.rewardedVideoLoadingSeconds)});
  }
  if (AdMediationSDK* mediation = AdMediationSDK::Instance())
    mediation->Init(std::move(ads), settings.advertisingKey);
  if (SocialStatsSDK* social = SocialStatsSDK::Instance())
    social->Init(std::make_unique<LocalSocialStats>(SinkFile(settings, "social_stats.jsonl")));
  if (EventStatsSDK* stats = EventStatsSDK::Instance())
    stats->Init(std::make_unique<LocalEventStats>(SinkFile(settings, "event_stats.jsonl")),
                settings.eventStatsKey);
}

// Only the ad wrapper is asked, so the services count as started once it holds an SDK, whatever
// the state of the statistics wrappers.
bool SDKManager::IsInit() {
  AdMediationSDK* ads = AdMediationSDK::Current();
  return ads != nullptr && ads->Sdk() != nullptr;
}

void SDKManager::Release() {
  ChannelManager::Release();
}

// AddPower with the click suffix gives "AD_AddPower_click".
std::string SDKManager::AdEventName(ADTrigger aDTrigger, std::string_view suffix) {
  return "AD_" + std::string(ADTriggerName(aDTrigger)) + std::string(suffix);
}

void SDKManager::ShowVideo(ADTrigger aDTrigger, VideoCallBack callBack) {
  // The switch is read before the click is reported, so a version with videos off leaves no event
  // and callBack does not run.
  if (!ChannelManager::getInstance().GetCurVersionAdConfig().IsOpenRewardAd) return;
  LogEvent(AdEventName(aDTrigger, ADEventSuffix(ADEvent::Click)), "");
  AdMediationSDK* ads = AdMediationSDK::Current();
  // The click is already reported here; a player who gets the tip adds neither a success nor a
  // fail event.
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    PopupBoxManager::ShowTip(GameConfig::NoVido);
    return;
  }
  // The trigger and callback are captured by value because the answer can come after ShowVideo has
  // returned.
  ads->ShowReward(std::string(ADTriggerName(aDTrigger)),
                  [aDTrigger, callBack](bool isRewarded) { OnVideo(aDTrigger, callBack, isRewarded); });
}

void SDKManager::ShowVideoByName(std::string_view triggerName, VideoCallBack callBack) {
  std::optional<ADTrigger> trigger = ADTriggerFromName(triggerName);
  if (!trigger) {
    platform::Log::Error("SDKManager: no video trigger is named '{}'", triggerName);
    return;
  }
  ShowVideo(*trigger, std::move(callBack));
}

void SDKManager::OnVideo(ADTrigger aDTrigger, const VideoCallBack& callBack, bool isRewarded) {
  if (!isRewarded) {
    LogEvent(AdEventName(aDTrigger, ADEventSuffix(ADEvent::Fail)), "");
    return;
  }
  LogEvent(AdEventName(aDTrigger, ADEventSuffix(ADEvent::Success)), "");
  if (callBack) callBack();
}

void SDKManager::LogEvent(const std::string& pointName, const std::string& value) {
  platform::Log::Info("analytics: {} {}", pointName, value);
  // Existing() creates nothing, so logging before Init leaves no usage wrapper behind. The social
  // wrapper gets the event name without its value.
  if (UsageStatsSDK* usage = UsageStatsSDK::Existing()) usage->LogEvent(pointName, value);
  if (SocialStatsSDK* social = SocialStatsSDK::Current()) social->LogEvent(pointName, "");
  if (EventStatsSDK* stats = EventStatsSDK::Current()) stats->LogEvent(pointName, value);
}
