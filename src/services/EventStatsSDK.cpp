/*
 * Passes events on to the statistics SDK it owns; until Init has handed one over, they are
 * dropped.
 */
#include "services/EventStatsSDK.h"

void EventStatsSDK::Init(std::unique_ptr<LocalEventStats> sdk, const std::string& apiKey) {
  sdk_ = std::move(sdk);
  if (!sdk_) return;
  sdk_->Build({.crashReporting = true,
               .logging = true,
               .logLevel = LocalEventStats::LogLevel::Verbose,
               .messaging = true},
              apiKey);
}

void EventStatsSDK::LogEvent(const std::string& key, const std::string& value) {
  if (!sdk_) return;
  // An empty value sends the name alone, without a parameter entry.
  if (value.empty())
    sdk_->LogEvent(key);
  else
    sdk_->LogEvent(key, {{LocalEventStats::kParamsKey, value}});
}
