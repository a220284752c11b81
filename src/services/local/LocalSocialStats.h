// LocalSocialStats: a social network's app events. It is initialised once
// (the completion runs on the spot), activations are counted, and app events
// are written to a JsonLinesSink by name, with an optional parameter map.
//
//   LocalSocialStats social(file);
//   if (!social.IsInitialized()) social.Init([&] { social.ActivateApp(); });
//   social.LogAppEvent("GameStart", std::nullopt, {});
#pragma once

#include "services/local/JsonLinesSink.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class LocalSocialStats {
 public:
  static constexpr const char* kParamsKey = "_params:";

  explicit LocalSocialStats(std::filesystem::path file = {}) : sink_(std::move(file)) {}

  bool IsInitialized() const { return initialized_; }
  void Init(std::function<void()> onInitComplete);
  void ActivateApp() { ++activations_; }
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const std::map<std::string, std::string>& params);

  int Activations() const { return activations_; }
  const JsonLinesSink& Sink() const { return sink_; }

 private:
  JsonLinesSink sink_;
  bool initialized_ = false;
  int activations_ = 0;
};
