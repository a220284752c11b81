// ChannelManager: the settings that can change per application version
// without a new build: which usage-statistics key to use (CloudKeyConfig)
// and whether rewarded videos are on (AdConfig). Both come from two small
// JSON documents under a base address (a setting), "CloudKeyConfig" and
// "GameConfig"; any version the documents do not list, and any document
// that is missing, damaged or too large, gives the built-in defaults.
//
//   ChannelManager& channel = ChannelManager::getInstance();
//   channel.Configure({.baseAddress = settings.RemoteSettingsAddress(), .builtInTallyKey = key});
//   channel.DownLoadConfig();                    // both documents, each on its own routine
//   if (channel.GetCurVersionAdConfig().IsOpenRewardAd) ...
//
// Only https addresses are fetched; a test may allow http on 127.0.0.1.
// Addresses are never logged in full, only their host.
#pragma once

#include "foundation/SingleBase.h"
#include "services/AdConfig.h"
#include "services/AdConfigData.h"
#include "services/CloudKeyConfig.h"
#include "services/CloudKeyConfigData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ChannelManager : public SingleBase<ChannelManager> {
 public:
  struct Options {
    std::string baseAddress;      // empty: nothing is fetched
    std::string builtInTallyKey;  // the default record's TallyKey
    bool allowLoopbackHttp = false;
    std::string version;  // empty: the application's version
  };

  static inline std::string CloudKeyConfigAddress;
  static inline std::string AdConfigAddress;

  void Configure(Options options);

  CloudKeyConfig GetCurVersionCloudKeyConfig() const { return GetCloudKeyConfig(version_); }
  AdConfig GetCurVersionAdConfig() const { return GetADConfig(version_); }
  CloudKeyConfig GetCloudKeyConfig(std::string_view version) const;
  AdConfig GetADConfig(std::string_view version) const;

  // Starts both downloads when the base address may be fetched; false (logged) when not.
  // onCloudKeyConfig runs once the key document is settled, fetched or not.
  bool DownLoadConfig(std::function<void()> onCloudKeyConfig = {});
  // True from DownLoadConfig until both documents are settled.
  bool IsDownloading() const { return pending_ > 0; }

  void OnCloudKeyConfigDownloaded(bool ok, const std::string& text);
  void OnAdConfigDownloaded(bool ok, const std::string& text);

  // The documents, read strictly: nothing unless the whole document has its shape.
  static std::optional<CloudKeyConfigData> ReadCloudKeyConfigData(std::string_view text);
  static std::optional<AdConfigData> ReadAdConfigData(std::string_view text);
  // https, or http on 127.0.0.1 when allowed.
  static bool IsFetchable(std::string_view address, bool allowLoopbackHttp);
  // "https://host/…": what the log may show of an address.
  static std::string Redacted(std::string_view address);

  static void Release() {
    instance.reset();
    CloudKeyConfigAddress.clear();
    AdConfigAddress.clear();
  }

 private:
  Options options_;
  std::string version_;
  std::optional<CloudKeyConfigData> cloudKeyConfigData_;
  std::optional<AdConfigData> adConfigData_;
  std::function<void()> onCloudKeyConfig_;
  int pending_ = 0;
  int downloadId_ = 0;
  static inline int lastDownloadId = 0;
};
