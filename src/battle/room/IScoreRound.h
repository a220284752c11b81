// IScoreRound: the round in play as the room and the score cards see it: the
// clock for time points, the pictures' marks and difficulties for finds, and
// the level's start, end check and exit. The room knows its round only
// through this: BattleManagerRound (battle/level/) serves it from the round's
// BattleManager, made by the room's IRoomPlay::MakeRound; a room without one
// (tests, a failed InitBattle) has no round and its scoring does nothing.
//
//   IScoreRound* round = room.Round();
//   if (round && round->HasFindMarkItem(levelId, group)) score += round->GetLevelDifficulty(levelId);
#pragma once

#include "foundation/GameResult.h"
#include "platform/routine/Task.h"

class BattleManager;

class IScoreRound {
 public:
  virtual ~IScoreRound() = default;

  // The battle clock (BattleManager.GameTime, AllGameTime, GameTimeInsertTotal).
  virtual int GameTime() const = 0;
  virtual int AllGameTime() const = 0;
  virtual int GameTimeInsertTotal() const = 0;

  // Find levels: whether the loaded pictures hold the mark of (level, group);
  // the Difficulty of the level's row (0 without a row); every item of every
  // picture of the round.
  virtual bool HasFindMarkItem(int levelId, int groupIndex) const = 0;
  virtual int GetLevelDifficulty(int levelId) const = 0;
  virtual int LevelFindTotal() const = 0;
  // BattleManager.OnActorFind: the find event, and the player's next picture.
  virtual void OnActorFind(int actorId, int levelId, int groupIndex) = 0;
  // Whether an actor with this many finds has found everything the round
  // holds: the one place that decides "all found".
  virtual bool IsAllFound(int findCount) const = 0;
  // LevelManager.CheckGameEnd: everything found ends the round a second later.
  virtual void CheckGameEnd(int findCount) = 0;

  // Search games: the player's completed element group; the level's result;
  // how many elements the level asks for (drawn from its SearchCount range).
  virtual void OnCheckSearch(int groupIndex) = 0;
  virtual GameResult SearchResult() const = 0;
  virtual int SearchCount() const = 0;

  // The round's battle screen opens; awaited until it is open. A round
  // without a screen (a test's stand-in) opens nothing.
  virtual platform::Task<void> OpenScreen() { co_return; }
  // Once the battle view is open: the first picture (or the search picture)
  // is shown and the countdown starts.
  virtual void StartLevel() = 0;
  // The round has ended: the countdown stops.
  virtual void BattleEnd() = 0;
  // Seconds spent away come off the clock (BattleManager.OffLine).
  virtual void OffLine(int seconds) = 0;
  virtual void UseGameItem(int itemId, int user, int target) = 0;
  // BattleManager.OnBattlePause: the pause box opened or closed.
  virtual void OnBattlePause(bool isPause) = 0;
  // BattleManager.BattleExit: the pictures go and the battle view closes.
  virtual void BattleExit(bool isShowOpera, bool isExit) = 0;
};
