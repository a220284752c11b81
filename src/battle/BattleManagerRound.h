// BattleManagerRound: the round in play (IScoreRound) served by the round's
// BattleManager and its LevelManager. RoomManager::InitBattle makes one for
// every round and drops it with the battle manager.
//
//   room.BattleManager = std::make_unique<BattleManager>();
//   co_await room.BattleManager->Init(room.GameType);
//   room.SetRound(std::make_unique<BattleManagerRound>(*room.BattleManager));
//
// A search game's element checks and result go to its SearchLevelManager.
#pragma once

#include "battle/IScoreRound.h"

class BattleManagerRound : public IScoreRound {
 public:
  explicit BattleManagerRound(BattleManager& battle) : battle_(battle) {}

  int GameTime() const override;
  int AllGameTime() const override;
  int GameTimeInsertTotal() const override;
  bool HasFindMarkItem(int levelId, int groupIndex) const override;
  int GetLevelDifficulty(int levelId) const override;
  int LevelFindTotal() const override;
  void OnActorFind(int actorId, int levelId, int groupIndex) override;
  void CheckGameEnd(int findCount) override;
  void OnCheckSearch(int groupIndex) override;
  GameResult SearchResult() const override;
  void StartLevel() override;
  void UseGameItem(int itemId, int user, int target) override;
  void BattleExit(bool isShowOpera, bool isExit) override;

 private:
  BattleManager& battle_;
};
