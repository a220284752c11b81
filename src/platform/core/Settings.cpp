/*
 * Loads a JSON object into values_ and answers typed lookups from it. Load reads the file and
 * hands its text to LoadText, which parses it and then drops known keys whose type differs from
 * Defaults. The getters go through Find and fall back to the caller's default when a key is absent
 * or its value does not fit.
 */
#include "platform/core/Settings.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

nlohmann::json Defaults() {
  return {
      {Settings::kTimeServiceAddress, ""},
      {Settings::kRemoteSettingsAddress, ""},
      {Settings::kUsageStatsKey, ""},
      {Settings::kEventStatsKey, ""},
      {Settings::kSocialStatsKey, ""},
      {Settings::kAdvertisingKey, ""},
      {Settings::kRewardedVideosAvailable, true},
  };
}

}  // namespace

bool Settings::Load(const std::filesystem::path& path) {
  // Emptied first, so the early returns below leave no values from an earlier load.
  values_ = nlohmann::json::object();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    Log::Info("settings: {} not found; using defaults", path.string());
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // On Linux a directory can be opened as a stream, and a failed read through rdbuf marks text
  // rather than file, so directories need their own test.
  if (!file || std::filesystem::is_directory(path, error)) {
    Log::Warning("settings: {} cannot be read; using defaults", path.string());
    return false;
  }
  return LoadText(text.str(), path.string());
}

bool Settings::LoadText(std::string_view text, std::string_view origin) {
  values_ = nlohmann::json::object();
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Warning("settings: {} is not a JSON object; using defaults", origin);
    return false;
  }
  values_ = std::move(parsed);
  DropMistypedKnownKeys(origin);
  return true;
}

void Settings::DropMistypedKnownKeys(std::string_view origin) {
  const nlohmann::json defaults = Defaults();
  for (const auto& [key, value] : defaults.items()) {
    auto it = values_.find(key);
    // With "rewardedVideosAvailable": 1 the types are number and boolean, so the entry is erased
    // and RewardedVideosAvailable() answers true. Keys outside Defaults() stay, whatever their
    // type.
    if (it == values_.end() || it->type() == value.type()) continue;
    Log::Warning("settings: {}: '{}' should be a {} but is a {}; using its default", origin, key,
                 value.type_name(), it->type_name());
    values_.erase(it);
  }
}

// The pointer refers into values_, so it must not be kept across a Load or LoadText.
const nlohmann::json* Settings::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (value != nullptr && value->is_string()) return value->get<std::string>();
  if (value != nullptr) Log::Warning("settings: '{}' is not a string; using its default", key);
  return std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  // is_number_integer is true for unsigned numbers too, and reading 18446744073709551615 as
  // int64_t would give -1, so unsigned values are compared first. 3000000000 is past 2147483647
  // and 2.5 is no integer: both give the default.
  if (value != nullptr && value->is_number_unsigned()) {
    if (value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      return value->get<int>();
    }
  } else if (value != nullptr && value->is_number_integer()) {
    auto number = value->get<int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  if (value != nullptr) Log::Warning("settings: '{}' is not an int; using its default", key);
  return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (value != nullptr && value->is_boolean()) return value->get<bool>();
  if (value != nullptr) Log::Warning("settings: '{}' is not a bool; using its default", key);
  return defaultValue;
}

std::string Settings::DefaultText() {
  return Defaults().dump(2) + "\n";
}

}  // namespace platform
