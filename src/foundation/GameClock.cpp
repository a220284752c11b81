#include "foundation/GameClock.h"

#include "foundation/EventManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameTool.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/RewardClock.h"
#include "foundation/StoredDocument.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

GameClock::GameClock(GameManager& game, const GameBoot& boot) : game(game), boot(boot) {}

double GameClock::EngineTime() {
  platform::Engine* engine = platform::Engine::Get();
  return engine ? engine->Clock().GameTime() : 0.0;
}

bool GameClock::NetAvailable() {
  platform::Engine* engine = platform::Engine::Get();
  return engine && engine->Reachability().IsReachable();
}

void GameClock::Start() {
  nowTime = EngineTime();
  if (!NetAvailable()) isLoginNotNetWork = true;
}

void GameClock::Update() {
  double now = EngineTime();
  if (isStartGetSever) {
    if (now - tempPingTime >= pingTime) {
      tempPingTime = now;
      // A ping still out (a service that hangs) is answer enough for this one.
      if (!GameTool::isGetServerTiming) GetSeverTime();
    }
    bool reachable = NetAvailable() && canPing;
    if (reachable != isHaveNet) SetIsHaveNet(reachable);
  }
  if (now - nowTime >= 1.0) {
    // One second per frame at most: a long frame does not catch up.
    nowTime = now;
    GameTime = GameTime.AddSeconds(1);
  }
}

void GameClock::SetIsHaveNet(bool value) {
  isHaveNet = value;
  EventManager::TriggerActionOnHaveNetChange(value);
}

void GameClock::OnActionOnHaveNetChange(bool value) {
  if (value) isLoginNotNetWork = false;
}

void GameClock::GetSeverTime() {
  if (!onServerTime) {
    onServerTime = [weak = std::weak_ptr<GameClock*>(alive)](bool ok, platform::DateTime time) {
      std::shared_ptr<GameClock*> self = weak.lock();
      if (!self) return;
      GameClock& clock = **self;
      clock.GameTime = time;
      clock.canPing = ok;
      clock.NoteTimeSeen(time);
    };
  }
  GameTool::GetServetTime(onServerTime);
}

// --- time spent away ---

void GameClock::CheckOffLine() {
  GameTool::GetServetTime([weak = std::weak_ptr<GameClock*>(alive)](bool, platform::DateTime time) {
    if (std::shared_ptr<GameClock*> self = weak.lock()) (*self)->ApplyOffLine(time);
  });
}

void GameClock::ApplyOffLine(platform::DateTime time) {
  GameTime = time;
  RestoreLatestTimeSeen();
  const platform::DateTime latestBefore = latestTimeSeen;
  NoteTimeSeen(time);
  if (GetOffLineTime()) {
    // From the later of the last pause and the latest time seen: a clock
    // switched back and forth between two hours gains nothing.
    offlineSeconds = RewardClock::SecondsAway(LastOfflineTime, latestBefore, GameTime);
    platform::Log::Info("GameManager: {} s away", offlineSeconds);
    GameBoot::RunHook(GameStage::MatchingOffLine, game);
    GameBoot::RunHook(GameStage::OfflineAddPower, game);
    GameBoot::RunHook(GameStage::PowerSetTime, game);
    if (OnAway) OnAway(offlineSeconds);
  }
  GameBoot::RunHook(GameStage::RankStartTime, game);
}

bool GameClock::GetOffLineTime() {
  std::string text = PlayerPrefsTools::GetData(kOfflineTimeKey, std::string_view());
  platform::DateTime stored;
  // The game writes GameTime at a pause, never later than the latest time it
  // has seen (nor than now, before one is known): 1900 or 2999 is not its own.
  const bool read = !text.empty() && platform::DateTime::TryParseGeneral(text, stored);
  if (read && RewardClock::IsPlausible(stored) && stored <= RewardTime()) {
    LastOfflineTime = stored;
    return true;
  }
  // A damaged text counts as missing: the offline check still runs to its end,
  // and the text is kept aside before the next save point writes the time anew.
  if (!text.empty())
    StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), kOfflineTimeKey, text,
                                   read ? "a time the game never wrote" : "not a time");
  LastOfflineTime = GameTime;
  return false;
}

platform::DateTime GameClock::RewardTime() const {
  return RewardClock::Later(GameTime, latestTimeSeen);
}

void GameClock::RestoreLatestTimeSeen() {
  if (latestRestored) return;
  latestRestored = true;
  const std::string_view key = RewardClock::kLatestTimeKey;
  const std::string text = PlayerPrefsTools::GetData(key, std::string_view());
  if (text.empty()) return;
  platform::DateTime stored;
  const bool read = platform::DateTime::TryParseRoundTrip(text, stored);
  if (read && RewardClock::IsPlausible(stored)) {
    latestTimeSeen = RewardClock::Later(latestTimeSeen, stored);
    return;
  }
  StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), key, text,
                                 read ? "a time the game never wrote" : "not a time");
}

void GameClock::NoteTimeSeen(platform::DateTime time) {
  if (!RewardClock::IsPlausible(time)) return;  // the zero date before the first answer
  if (time >= latestTimeSeen) {
    latestTimeSeen = time;
    return;
  }
  if (clockBehindLogged) return;
  clockBehindLogged = true;
  platform::Log::Warning(
      "GameManager: the clock says {}, {} s behind the latest time seen ({}); no time passes for rewards until "
      "it is there again",
      time.ToGeneralString(), static_cast<long long>((latestTimeSeen - time).TotalSeconds()),
      latestTimeSeen.ToGeneralString());
}

void GameClock::SaveOfflineTime() {
  // Before the first time answer the clock still counts from the zero date;
  // storing that would read back as two thousand years away.
  bool clockKnown = GameTime.Year() > 1;
  if (!boot.IsInit() || !clockKnown) return;
  PlayerPrefsTools::SetData(kOfflineTimeKey, std::string_view(GameTime.ToGeneralString()));
  if (!latestRestored) return;  // before the first time answer: nothing seen yet
  NoteTimeSeen(GameTime);
  if (RewardClock::IsPlausible(latestTimeSeen))
    PlayerPrefsTools::SetData(RewardClock::kLatestTimeKey, std::string_view(latestTimeSeen.ToRoundTripString()));
}
