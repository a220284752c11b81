// Settings: the game's settings file, a flat JSON object shipped next to the
// game (see DefaultText() for its content). Every value has a default, so a
// missing, damaged or partial file never stops the game:
//
//   platform::Settings settings;
//   settings.Load(dataDir / "settings.json");
//   if (settings.TimeServiceAddress().empty()) { /* the device clock answers */ }
//   int retries = settings.GetInt("netRetries", 3);  // any other key, with its default
//
// A missing file is logged as plain; damaged JSON, a top level that is not an
// object or a value of the wrong type is logged as a warning, and the value (or
// the whole file) falls back to the defaults.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Settings {
 public:
  // Names of the known keys in the file.
  static constexpr const char* kTimeServiceAddress = "timeServiceAddress";
  static constexpr const char* kRemoteSettingsAddress = "remoteSettingsAddress";
  static constexpr const char* kUsageStatsKey = "usageStatsKey";
  static constexpr const char* kEventStatsKey = "eventStatsKey";
  static constexpr const char* kSocialStatsKey = "socialStatsKey";
  static constexpr const char* kAdvertisingKey = "advertisingKey";
  static constexpr const char* kRewardedVideosAvailable = "rewardedVideosAvailable";

  // Replaces what was loaded before. Returns false when the file is missing or
  // unreadable as a whole (all defaults then).
  bool Load(const std::filesystem::path& path);
  // The same from text; `origin` names the source in log lines.
  bool LoadText(std::string_view text, std::string_view origin);

  // Empty means the device clock answers time queries.
  std::string TimeServiceAddress() const { return GetString(kTimeServiceAddress, ""); }
  // Empty means no remote settings are fetched.
  std::string RemoteSettingsAddress() const { return GetString(kRemoteSettingsAddress, ""); }
  std::string UsageStatsKey() const { return GetString(kUsageStatsKey, ""); }
  std::string EventStatsKey() const { return GetString(kEventStatsKey, ""); }
  std::string SocialStatsKey() const { return GetString(kSocialStatsKey, ""); }
  std::string AdvertisingKey() const { return GetString(kAdvertisingKey, ""); }
  bool RewardedVideosAvailable() const { return GetBool(kRewardedVideosAvailable, true); }

  // A value of another type than asked for is logged once per call and gives the default.
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;

  // The file that ships with the game: every known key at its default.
  static std::string DefaultText();

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void DropMistypedKnownKeys(std::string_view origin);

  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
