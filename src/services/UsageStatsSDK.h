// UsageStatsSDK: the usage-statistics wrapper. The SDK lives in the host
// activity, reached through two calls (InitTallySDK, TallyEvent); a failing
// call is logged as an error and the game goes on. Made on first use as a
// scene object of its own.
//
//   UsageStatsSDK* usage = UsageStatsSDK::Instance();
//   usage->SetActivity(std::make_unique<LocalTallyActivity>(file));
//   usage->InitSdk(channel.GetCurVersionCloudKeyConfig(), builtInKey);
//   usage->LogEvent("Game_Story_Enter", "101");
//
// Without a key the statistics stay off (one warning). Events logged before InitSdk wait (up to kMaxWaiting)
// and follow it in order: the key may still be on its way from the remote settings.
#pragma once

#include "foundation/MonoBase.h"
#include "services/CloudKeyConfig.h"
#include "services/local/LocalTallyActivity.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class UsageStatsSDK : public MonoBase {
 public:
  static constexpr std::size_t kMaxWaiting = 128;

  // The instance, made with its scene object when there is none (nullptr without an engine).
  static UsageStatsSDK* Instance();
  static UsageStatsSDK* Existing() { return instance; }

  void SetActivity(std::unique_ptr<LocalTallyActivity> activity) { activity_ = std::move(activity); }
  // Key: the remote TallyKey when IsChangeCloud, else the built-in one.
  void InitSdk(const CloudKeyConfig& keys, const std::string& builtInKey);
  void LogEvent(const std::string& key, const std::string& value);

  bool IsInit() const { return isInit_; }
  LocalTallyActivity* Activity() const { return activity_.get(); }
  void OnDestroy() override;

 private:
  void Tally(const std::string& key, const std::string& value);

  static inline UsageStatsSDK* instance = nullptr;
  std::unique_ptr<LocalTallyActivity> activity_;
  std::vector<std::pair<std::string, std::string>> waiting_;
  bool initCalled_ = false;
  bool isInit_ = false;
};
