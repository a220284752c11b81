/*
 * Writes app events to a JSON-lines sink and completes its initialisation immediately.
 */
#include "services/local/LocalSocialStats.h"

void LocalSocialStats::Init(std::function<void()> onInitComplete) {
  // Set before the callback, so the callback already sees IsInitialized() as true.
  initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void LocalSocialStats::LogAppEvent(const std::string& name, std::optional<double>,
                                   const std::map<std::string, std::string>& params) {
  // Other parameters and the numeric value are not written.
  auto value = params.find(kParamsKey);
  sink_.Append(name, value == params.end() ? "" : value->second);
}
