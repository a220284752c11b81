// EventStatsSDK: the event-statistics wrapper, a singleton scene component.
// Init builds the SDK with crash reporting, the most verbose logging and
// messaging on; an event with a value carries it as its one "_params:" entry.
//
//   EventStatsSDK* stats = EventStatsSDK::Instance();
//   stats->Init(std::make_unique<LocalEventStats>(file), apiKey);
//   stats->LogEvent("Game_Story_Enter", "101");
#pragma once

#include "foundation/SingletonMono.h"
#include "services/local/LocalEventStats.h"

#include <memory>
#include <string>

class EventStatsSDK : public SingletonMono<EventStatsSDK> {
 public:
  void Init(std::unique_ptr<LocalEventStats> sdk, const std::string& apiKey);
  void LogEvent(const std::string& key, const std::string& value);
  LocalEventStats* Sdk() const { return sdk_.get(); }

 private:
  std::unique_ptr<LocalEventStats> sdk_;
};
