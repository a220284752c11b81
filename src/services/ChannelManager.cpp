/*
 * Fetches two JSON documents and answers, for an application version, which key and ad settings
 * apply. Configure sets the version and the addresses, so it must run before DownLoadConfig and
 * the lookups. Downloaded text goes through a strict reader into an optional document, and the
 * lookups use the built-in defaults whenever that document or the version in it is absent. They
 * can therefore be asked at any time after Configure, but their answer may change once a download
 * settles.
 */
#include "services/ChannelManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "services/DownloadManager.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Every member present has its type; absent members keep their defaults.
bool ReadBool(const Json& entry, const char* name, bool& out) {
  // An absent member counts as success and leaves out untouched; only a value of another type
  // fails, and with it the whole document.
  auto it = entry.find(name);
  if (it == entry.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadInt(const Json& entry, const char* name, int& out) {
  auto it = entry.find(name);
  if (it == entry.end()) return true;
  // The range is checked before the conversion, which would otherwise narrow the number:
  // 2147483648 is one over INT32_MAX and is refused. A value written as 3.0 is a floating number
  // to the parser and is refused as well.
  if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) return false;
  out = it->get<int>();
  return true;
}

bool ReadString(const Json& entry, const char* name, std::string& out) {
  auto it = entry.find(name);
  if (it == entry.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

template <class Config>
using VersionMap = std::map<std::string, Config, std::less<>>;

// The records under `key` by version, or nothing when any part of the
// document has another shape than {key: {version: {member: value}}}.
template <class Config, class ReadEntry>
std::optional<VersionMap<Config>> ReadVersions(std::string_view text, const char* key, ReadEntry readEntry) {
  // The last argument turns parse exceptions off. Broken text then gives a discarded value, which
  // is not an object, so the next check rejects it.
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  auto versions = document.find(key);
  if (versions == document.end() || !versions->is_object()) return std::nullopt;
  VersionMap<Config> records;
  for (const auto& [version, entry] : versions->items()) {
    // A fresh record per version, so members missing from one entry take the struct's defaults and
    // not the values of the entry before. An empty entry {} is valid and gives a record of
    // defaults.
    Config config;
    if (!entry.is_object() || !readEntry(entry, config)) return std::nullopt;
    records[version] = std::move(config);
  }
  return records;
}

}  // namespace

void ChannelManager::Configure(Options options) {
  options_ = std::move(options);
  version_ = options_.version.empty() ? platform::Engine::Version() : options_.version;
  // The names are appended as they are, so the base address must end with its own slash: a base
  // ending in "v1" would give "v1CloudKeyConfig".
  CloudKeyConfigAddress = options_.baseAddress.empty() ? "" : options_.baseAddress + "CloudKeyConfig";
  AdConfigAddress = options_.baseAddress.empty() ? "" : options_.baseAddress + "GameConfig";
}

// The version is compared as exact text: "1.2" does not find a record for "1.2.0".
CloudKeyConfig ChannelManager::GetCloudKeyConfig(std::string_view version) const {
  if (cloudKeyConfigData_) {
    auto it = cloudKeyConfigData_->DicCloudKeyConfigs.find(version);
    if (it != cloudKeyConfigData_->DicCloudKeyConfigs.end()) return it->second;
  }
  return CloudKeyConfig{false, options_.builtInTallyKey};
}

AdConfig ChannelManager::GetADConfig(std::string_view version) const {
  if (adConfigData_) {
    auto it = adConfigData_->DicAdConfigs.find(version);
    if (it != adConfigData_->DicAdConfigs.end()) return it->second;
  }
  // IsOpenRewardAd is true by default, so rewarded videos stay on while the document is under way,
  // after a failed download and for a version it does not list.
  return AdConfig{};
}

bool ChannelManager::DownLoadConfig(std::function<void()> onCloudKeyConfig) {
  // On both false returns the callback is neither kept nor run; the caller has to do that work
  // itself, as SDKManager::Init does.
  if (options_.baseAddress.empty()) return false;
  if (!IsFetchable(options_.baseAddress, options_.allowLoopbackHttp)) {
    platform::Log::Warning("ChannelManager: remote settings at {} are not fetched: only https addresses are",
                           Redacted(options_.baseAddress));
    return false;
  }
  platform::Log::Info("ChannelManager: fetching remote settings from {}", Redacted(options_.baseAddress));
  // The callback and the counter are set before the requests start, because GetAddressJson answers
  // at once when there is no engine. Set afterwards, the counter would stay at 2 and the callback
  // would never run.
  onCloudKeyConfig_ = std::move(onCloudKeyConfig);
  pending_ = 2;
  // An answer reaches the download that asked for it, never a later manager's.
  const int id = downloadId_ = ++lastDownloadId;
  // The manager is looked up again when the answer arrives, so no pointer to a released one is
  // kept. The ids come from a static counter that outlives Release: an answer carrying 1 finds a
  // manager whose download is 2 and is dropped. Calling DownLoadConfig again on the same manager
  // drops the earlier answers in the same way.
  auto current = [id]() -> ChannelManager* {
    ChannelManager* channel = instance.get();
    return channel && channel->downloadId_ == id ? channel : nullptr;
  };
  DownloadManager& download = DownloadManager::getInstance();
  download.GetAddressJson(CloudKeyConfigAddress, [current](bool ok, const std::string& text) {
    if (ChannelManager* channel = current()) channel->OnCloudKeyConfigDownloaded(ok, text);
  });
  download.GetAddressJson(AdConfigAddress, [current](bool ok, const std::string& text) {
    if (ChannelManager* channel = current()) channel->OnAdConfigDownloaded(ok, text);
  });
  return true;
}

void ChannelManager::OnCloudKeyConfigDownloaded(bool ok, const std::string& text) {
  std::optional<CloudKeyConfigData> data = ok ? ReadCloudKeyConfigData(text) : std::nullopt;
  if (ok && !data) platform::Log::Warning("ChannelManager: the key document is not readable; defaults apply");
  // A failure stores an empty document, so records from an earlier download do not live on.
  cloudKeyConfigData_ = data ? std::move(*data) : CloudKeyConfigData{};
  // The handlers are public and may be called without a download, so the counter is kept from
  // going below zero.
  if (pending_ > 0) --pending_;
  // Runs last, so the callback already sees the new key record. The member is emptied before the
  // call, which makes it run once and lets it start another download with a callback of its own.
  if (auto settled = std::exchange(onCloudKeyConfig_, nullptr)) settled();
}

void ChannelManager::OnAdConfigDownloaded(bool ok, const std::string& text) {
  std::optional<AdConfigData> data = ok ? ReadAdConfigData(text) : std::nullopt;
  if (ok && !data) platform::Log::Warning("ChannelManager: the ad document is not readable; defaults apply");
  adConfigData_ = data ? std::move(*data) : AdConfigData{};
  if (pending_ > 0) --pending_;
  platform::Log::Info("ChannelManager: rewarded videos are {} for version {}",
                      GetCurVersionAdConfig().IsOpenRewardAd ? "on" : "off", version_);
}

std::optional<CloudKeyConfigData> ChannelManager::ReadCloudKeyConfigData(std::string_view text) {
  auto versions =
      ReadVersions<CloudKeyConfig>(text, "DicCloudKeyConfigs", [](const Json& entry, CloudKeyConfig& config) {
        // Only the named members are checked; others in the entry are ignored.
        return ReadBool(entry, "IsChangeCloud", config.IsChangeCloud) &&
               ReadString(entry, "TallyKey", config.TallyKey);
      });
  if (!versions) return std::nullopt;
  return CloudKeyConfigData{std::move(*versions)};
}

std::optional<AdConfigData> ChannelManager::ReadAdConfigData(std::string_view text) {
  auto versions = ReadVersions<AdConfig>(text, "DicAdConfigs", [](const Json& entry, AdConfig& config) {
    return ReadBool(entry, "IsOpenInsertAd", config.IsOpenInsertAd) &&
           ReadInt(entry, "OpenInsertAdNum", config.OpenInsertAdNum) &&
           ReadBool(entry, "IsOpenRewardAd", config.IsOpenRewardAd);
  });
  if (!versions) return std::nullopt;
  return AdConfigData{std::move(*versions)};
}

bool ChannelManager::IsFetchable(std::string_view address, bool allowLoopbackHttp) {
  if (address.starts_with("https://") && address.size() > 8) return true;
  if (!allowLoopbackHttp || !address.starts_with("http://127.0.0.1")) return false;
  // 16 is the length of the loopback prefix. What follows must be nothing, a port or a path:
  // ":8080/" passes, while "2/" would make it a different host number and is refused.
  const std::string_view rest = address.substr(16);
  return rest.empty() || rest.front() == ':' || rest.front() == '/';
}

std::string ChannelManager::Redacted(std::string_view address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return "(an address without a scheme)";
  // For an https address "://" is found at 5, so the host starts at 8. It ends before the first
  // slash, question mark or hash, which keeps path and query out of the log; a port stays in.
  const std::size_t hostStart = scheme + 3;
  std::size_t hostEnd = address.find_first_of("/?#", hostStart);
  if (hostEnd == std::string_view::npos) hostEnd = address.size();
  std::string_view host = address.substr(hostStart, hostEnd - hostStart);
  // Credentials before the host are never shown.
  if (std::size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  return std::string(address.substr(0, hostStart)) + std::string(host) + "/…";
}
