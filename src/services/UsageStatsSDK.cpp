/*
 * Carries events to the host activity and holds them back until the key is settled. Before
 * InitSdk, LogEvent queues; InitSdk picks the key, starts the SDK and replays the queue; later
 * events go straight to Tally. SetActivity must come before InitSdk, or the start fails with an
 * error in the log.
 */
#include "services/UsageStatsSDK.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <stdexcept>

UsageStatsSDK* UsageStatsSDK::Instance() {
  if (instance) return instance;
  platform::Engine* engine = platform::Engine::Get();
  platform::Scene* scene = engine ? engine->Scenes().ActiveScene() : nullptr;
  if (scene == nullptr) return nullptr;
  platform::Node* object = scene->CreateRoot("UsageStatsSDK");
  engine->Scenes().DontDestroyOnLoad(object);
  instance = object->AddComponent<UsageStatsSDK>();
  return instance;
}

void UsageStatsSDK::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying another copy does not
  // unregister it.
  if (instance == this) instance = nullptr;
  MonoBase::OnDestroy();
}

void UsageStatsSDK::InitSdk(const CloudKeyConfig& keys, const std::string& builtInKey) {
  const std::string& key = keys.IsChangeCloud ? keys.TallyKey : builtInKey;
  // Set even when the key turns out empty, so that later events stop queueing.
  initCalled_ = true;
  if (key.empty()) {
    platform::Log::Warning("UsageStatsSDK: no usage-statistics key is set; usage statistics stay off");
    waiting_.clear();
    return;
  }
  try {
    if (!activity_) throw std::logic_error("no host activity");
    activity_->InitTallySDK(key);
    isInit_ = true;
    platform::Log::Info("UsageStatsSDK: started with the {} key", keys.IsChangeCloud ? "remote" : "built-in");
  } catch (const std::exception& e) {
    platform::Log::Error("UsageStatsSDK: InitTallySDK failed: {}", e.what());
  }
  for (auto& [name, value] : std::exchange(waiting_, {})) Tally(name, value);
}

void UsageStatsSDK::LogEvent(const std::string& key, const std::string& value) {
  if (!initCalled_) {
    // The earliest 128 events are kept; from the 129th on they are dropped.
    if (waiting_.size() < kMaxWaiting) waiting_.emplace_back(key, value);
    return;
  }
  // With an activity that was not started the event is dropped; with no activity, Tally logs the
  // error.
  if (isInit_ || !activity_) Tally(key, value);
}

void UsageStatsSDK::Tally(const std::string& key, const std::string& value) {
  try {
    if (!activity_) throw std::logic_error("no host activity");
    if (value.empty())
      activity_->TallyEvent(key);
    else
      activity_->TallyEvent(key, value);
  } catch (const std::exception& e) {
    platform::Log::Error("UsageStatsSDK: TallyEvent({}) failed: {}", key, e.what());
  }
}
