/*
 * Writes named events to a JSON-lines sink; Build stores the options and marks the object built
 * even when the key is empty.
 */
#include "services/local/LocalEventStats.h"

#include "platform/core/Log.h"

void LocalEventStats::Build(const Options& options, const std::string& apiKey) {
  options_ = options;
  built_ = true;
  if (apiKey.empty()) platform::Log::Warning("event statistics: built without an API key");
}

void LocalEventStats::LogEvent(const std::string& name) {
  sink_.Append(name, "");
}

void LocalEventStats::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
  // Only the kParamsKey entry is written: {"_params:": "101"} gives "101", a map without it gives
  // an empty value.
  auto value = params.find(kParamsKey);
  sink_.Append(name, value == params.end() ? "" : value->second);
}
