// BattleManagerRound: the round in play as the room sees it (IScoreRound),
// served by the round's BattleManager, which it owns, and its LevelManager.
// The battle's play (IRoomPlay::MakeRound, BattleInstall) makes one for every round; the
// room is handed down to the battle manager, the level and its pictures, so
// nothing of the round looks the room up. The battle screen (IBattleScreen,
// served by BattleController) is made for the round and handed to it as the
// round is made; the round owns it, hands it itself and its room, and the
// screen goes with the round.
//
//   auto round = std::make_unique<BattleManagerRound>(room, SoundManager::getInstance());
//   round->SetScreen(std::make_unique<BattleController>());  // none: a round that shows nothing
//   co_await round->Battle().Init(room.GameType);   // pictures loaded, time set
//   room.SetRound(std::move(round));
//
// What the room asks of the level (marks, totals, a search game's checks and
// result) goes to the round's level, IRoundLevel, whichever kind it is.
#pragma once

#include "battle/level/BattleManager.h"
#include "battle/room/IScoreRound.h"

#include <memory>

class IBattleScreen;
class RoomManager;
class SoundManager;

class BattleManagerRound : public IScoreRound {
 public:
  BattleManagerRound(RoomManager& room, SoundManager& sound);
  ~BattleManagerRound() override;

  ::BattleManager& Battle() { return *battle_; }
  // The round's battle screen, handed the round and its room; before Init.
  void SetScreen(std::unique_ptr<IBattleScreen> screen);
  IBattleScreen* Screen() const { return screen_.get(); }

  int GameTime() const override;
  int AllGameTime() const override;
  int GameTimeInsertTotal() const override;
  bool HasFindMarkItem(int levelId, int groupIndex) const override;
  int GetLevelDifficulty(int levelId) const override;
  int LevelFindTotal() const override;
  bool IsAllFound(int findCount) const override;
  void OnActorFind(int actorId, int levelId, int groupIndex) override;
  void CheckGameEnd(int findCount) override;
  void OnCheckSearch(int groupIndex) override;
  GameResult SearchResult() const override;
  int SearchCount() const override;
  platform::Task<void> OpenScreen() override;
  void StartLevel() override;
  void BattleEnd() override;
  void OffLine(int seconds) override;
  void UseGameItem(int itemId, int user, int target) override;
  void OnBattlePause(bool isPause) override;
  void BattleExit(bool isShowOpera, bool isExit) override;

 private:
  RoomManager& room_;
  // Declared first: the battle manager, which signals to it, goes before it.
  std::unique_ptr<IBattleScreen> screen_;
  std::unique_ptr<::BattleManager> battle_;
};
