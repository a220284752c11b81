// BattleManager: one round of a room. It prepares the round's level (every
// picture of a find level, loaded before the round starts), holds the time
// budget and the time left, turns countdown steps into time and ends the
// round when none is left, and punishes taps that hit nothing: each fills
// the wrong-tap gauge by 20, the gauge drains 3 a second, and at 50 the
// player pays (alone -30 s, versus a mask over the picture).
//
//   auto battle = std::make_unique<BattleManager>(room, sound);  // the room it plays in, the sound it plays on
//   co_await battle->Init(GameType::FindLevel);       // pictures loaded, time set
//   battle->OnPenaltyValue({540, 900, 0});            // a wrong tap, screen pixels
//   battle->AddGameTime(-1);                          // one countdown step
//   battle->OffLine(40);                              // forty seconds in the background
//
// Low-time warning: alone in a find level at 20 s or less, in a search game
// at 30 s or less, in versus at 60 s or less while not leading. The tick
// sound plays once for every second of time left while it is on.
#pragma once

#include "battle/level/LevelManager.h"
#include "battle/search/SearchLevelManager.h"
#include "foundation/BattleType.h"
#include "foundation/GameType.h"
#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"

#include <memory>

class IBattleScreen;
class RoomManager;
class SoundManager;

class BattleManager {
 public:
  BattleManager(RoomManager& room, SoundManager& sound);
  ~BattleManager();
  BattleManager(const BattleManager&) = delete;
  BattleManager& operator=(const BattleManager&) = delete;

  std::unique_ptr<::LevelManager> LevelManager;
  std::unique_ptr<::SearchLevelManager> SearchLevelManager;
  int PenaltyNum = 0;
  int GameTime = 0;
  int AllGameTime = 0;
  int GameTimeInsertTotal = 0;
  float PenaltyValue = 0;
  int lastTime = 0;
  platform::Vec3 touchPos;
  platform::TaskHandle yieldPenalty;

  // The round's level: its LevelManager or its SearchLevelManager; nullptr before Init.
  IRoundLevel* Level() const {
    if (LevelManager) return LevelManager.get();
    return SearchLevelManager.get();
  }

  float TimeSlider() const {
    return AllGameTime > 0 ? static_cast<float>(GameTime) / static_cast<float>(AllGameTime) : 0.f;
  }

  // The battle screen the round signals to; nullptr: the round shows nothing.
  void SetScreen(IBattleScreen* screen) { screen_ = screen; }
  IBattleScreen* Screen() const { return screen_; }
  // The sound the round and its pictures' marks play on.
  SoundManager& Sound() const { return sound_; }

  platform::Task<void> Init(GameType gameType);
  // An actor found a group: the screen is told (its counter, the player's
  // hint and bottom mark), then ActionOnActorFind is raised for the rest
  // (the actors' cards), then the player's next picture.
  void OnActorFind(int actorId, int levelId, int groupIndex);
  void OnCurLevelItemChange(int levelItemId);
  void AddGameTime(int add);
  void UseGameItem(int itemId, int user, int target);
  void OnBattlePause(bool isPause);
  void OffLine(int seconds);
  void OnPenaltyValue(platform::Vec3 touchPos);
  void BattleExit(bool isShowOpera, bool isExit);

  // Whether the low-time warning is on for this much time left.
  static bool IsLowTime(BattleType battleType, GameType gameType, int selfRank, int gameTime);

 private:
  platform::Task<void> YieldPenalty();
  // The battle view's gauge shows PenaltyValue.
  void ShowPenaltyGauge() const;
  platform::Task<void> OnPenalty();
  platform::Task<void> ShowClickError(platform::Vec3 screen);
  // Templates and sounds the round may need later, so nothing loads once it runs.
  static platform::Task<void> Preload();

  RoomManager& room_;
  SoundManager& sound_;
  IBattleScreen* screen_ = nullptr;
  GameType gameType_ = GameType::FindLevel;
  // The round's routines (the gauge's drain, penalties, wrong-tap markers): stopped with the round.
  platform::RoutineScope routines;
};
