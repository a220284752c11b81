// LocalTallyActivity: the host activity's two usage-statistics methods, as the
// game calls them on a phone, writing to a JsonLinesSink. Like the host's, a
// call before InitTallySDK fails (it throws), and so does an empty key.
//
//   LocalTallyActivity activity(dataDir / "analytics" / "usage_stats.jsonl");
//   activity.InitTallySDK(key);
//   activity.TallyEvent("GameStart");
//   activity.TallyEvent("Game_Story_Enter", "101");
#pragma once

#include "services/local/JsonLinesSink.h"

#include <filesystem>
#include <string>

class LocalTallyActivity {
 public:
  explicit LocalTallyActivity(std::filesystem::path file = {}) : sink_(std::move(file)) {}

  void InitTallySDK(const std::string& key);
  void TallyEvent(const std::string& key);
  void TallyEvent(const std::string& key, const std::string& value);

  bool IsInit() const { return !key_.empty(); }
  // The last four characters of the key it was started with, for checks that must not see the key.
  std::string KeyTail() const { return key_.size() > 4 ? key_.substr(key_.size() - 4) : key_; }
  const JsonLinesSink& Sink() const { return sink_; }

 private:
  void RequireInit(const std::string& call) const;

  JsonLinesSink sink_;
  std::string key_;
};
