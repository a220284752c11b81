// IdleRound: a round in play that does nothing, for tests that need a room to
// have a round (to end it, release it, or show what the round reports).
//
//   room->SetRound(std::make_unique<IdleRound>());
//   auto search = std::make_unique<IdleRound>();
//   search->searchCount = 6;            // a search level asking for six elements
#pragma once

#include "battle/room/IScoreRound.h"

struct IdleRound : IScoreRound {
  GameResult searchResult = GameResult::Win;
  int searchCount = 0;

  int GameTime() const override { return 60; }
  int AllGameTime() const override { return 60; }
  int GameTimeInsertTotal() const override { return 0; }
  bool HasFindMarkItem(int, int) const override { return false; }
  int GetLevelDifficulty(int) const override { return 0; }
  int LevelFindTotal() const override { return 0; }
  bool IsAllFound(int) const override { return false; }
  void OnActorFind(int, int, int) override {}
  void CheckGameEnd(int) override {}
  void OnCheckSearch(int) override {}
  GameResult SearchResult() const override { return searchResult; }
  int SearchCount() const override { return searchCount; }
  void BattleEnd() override {}
  void OffLine(int) override {}
  void StartLevel() override {}
  void UseGameItem(int, int, int) override {}
  void OnBattlePause(bool) override {}
  void BattleExit(bool, bool) override {}
};
