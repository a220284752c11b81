// GameClock: the game clock (GameTime), the server-time ping during games,
// the network state it tracks and the time spent away. It ticks one second
// per second of engine time (one at most per frame), asks the time service
// every pingTime seconds while a game runs or the rank view is open, and
// publishes the network state (IsHaveNet, ActionOnHaveNetChange) only then.
//
//   GameClock* clock = GameClock::Instance();      // the running game's; nullptr before
//   platform::DateTime now = clock->GameTime;
//   clock->StartGetSeverTime();                    // the rank view keeps the time fresh
//
// The time away counts from the later of the last pause ("OfflineTime") and
// the latest time seen ("LatestTimeSeen"), so a clock moved back passes no
// time; its seconds are handed to the owner's away handler (matchmaking,
// power, a running round) through the time-away slots.
#pragma once

#include "foundation/RunningPart.h"
#include "platform/core/DateTime.h"

#include <functional>
#include <memory>
#include <string>

class GameManager;
class GameBoot;

class GameClock : public RunningPart<GameClock> {
 public:
  // The literal key of the last pause's time (not PlayerPrefsKey::OffLineTimeKey).
  static constexpr const char* kOfflineTimeKey = "OfflineTime";

  // `game` is handed to the time-away slots; `boot` says whether the boot is over.
  GameClock(GameManager& game, const GameBoot& boot);

  // Every frame: the ping, the network state and the one-second tick.
  void Update();
  // The moment the boot starts: the clock counts engine time from here, and
  // a device without network at this point logs in without it.
  void Start();

  void StartGetSeverTime() { isStartGetSever = true; }
  void EndGetSeverTime() { isStartGetSever = false; }
  bool IsStartGetSever() const { return isStartGetSever; }
  void GetSeverTime();
  // Queries the time and applies the time spent away.
  void CheckOffLine();
  bool GetOffLineTime();
  // "OfflineTime" = GameTime (and the latest time seen), once the boot is over and the clock is known.
  void SaveOfflineTime();

  bool IsHaveNet() const { return isHaveNet; }
  void SetIsHaveNet(bool value);
  bool IsLoginNotNetWork() const { return isLoginNotNetWork; }
  void OnActionOnHaveNetChange(bool isHaveNet);
  // The seconds of the time away being applied (read by the time-away slots).
  int OfflineSeconds() const { return offlineSeconds; }
  // The time rewards count with (the sign-in's day, the season): the later of
  // GameTime and the latest time seen, so a clock moved back stands still.
  platform::DateTime RewardTime() const;
  // The latest time seen: restored with the first time answer, moved on by
  // every later one and by the clock's ticks, stored at every save point.
  platform::DateTime LatestTimeSeen() const { return latestTimeSeen; }
  // True when the device reports any internet reachability, without a query.
  static bool NetAvailable();

  // Runs after the time-away slots with the seconds away (the owner's room).
  std::function<void(int seconds)> OnAway;

  platform::DateTime LastOfflineTime;
  platform::DateTime GameTime;
  float pingTime = 2;

 private:
  void ApplyOffLine(platform::DateTime time);
  // Reads "LatestTimeSeen" once; a damaged or impossible value is kept aside.
  void RestoreLatestTimeSeen();
  // Moves the latest time seen on to `time` when it is later; logs once a run
  // that the clock is behind it.
  void NoteTimeSeen(platform::DateTime time);
  static double EngineTime();

  GameManager& game;
  const GameBoot& boot;
  int offlineSeconds = 0;
  platform::DateTime latestTimeSeen;  // the zero date: none yet
  bool latestRestored = false;
  bool clockBehindLogged = false;
  bool isLoginNotNetWork = false;
  bool isHaveNet = false;
  double tempPingTime = 0;
  // The ping's answer, made once: a ping every two seconds allocates nothing.
  std::function<void(bool ok, platform::DateTime time)> onServerTime;
  bool isStartGetSever = false;
  double nowTime = 0;
  bool canPing = false;
  // Answers that arrive after the clock has gone find nothing: they hold it weakly.
  std::shared_ptr<GameClock*> alive = std::make_shared<GameClock*>(this);
};
