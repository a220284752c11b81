// LocalEventStats: an event-statistics SDK built once with its options and
// API key, logging events by name or with a map of text parameters into a
// JsonLinesSink (a parameter map is written as its "_params:" entry).
//
//   LocalEventStats stats(file);
//   stats.Build(LocalEventStats::Options{.crashReporting = true, .logging = true,
//                                        .logLevel = LocalEventStats::LogLevel::Verbose,
//                                        .messaging = true}, apiKey);
//   stats.LogEvent("GameStart");
//   stats.LogEvent("Game_Story_Enter", {{"_params:", "101"}});
#pragma once

#include "services/local/JsonLinesSink.h"

#include <filesystem>
#include <map>
#include <string>

class LocalEventStats {
 public:
  enum class LogLevel { Verbose, Debug, Info, Warning, Error };
  struct Options {
    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Warning;
    bool messaging = false;
  };
  static constexpr const char* kParamsKey = "_params:";

  explicit LocalEventStats(std::filesystem::path file = {}) : sink_(std::move(file)) {}

  void Build(const Options& options, const std::string& apiKey);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& params);

  const Options& GetOptions() const { return options_; }
  const JsonLinesSink& Sink() const { return sink_; }

 private:
  JsonLinesSink sink_;
  Options options_;
  bool built_ = false;
};
