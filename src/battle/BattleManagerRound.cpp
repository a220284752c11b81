/*
 * Answers a room's questions about the round in play by forwarding them to the battle manager and
 * to the level and search managers it holds. The round keeps a reference and no state of its own,
 * so values are read afresh on each call and the battle manager must outlive it. Where a
 * sub-manager is missing, queries give a neutral answer and commands do nothing.
 */
#include "battle/BattleManagerRound.h"

#include "battle/BattleManager.h"
#include "battle/LevelManager.h"
#include "battle/search/SearchLevel.h"
#include "platform/core/Log.h"

int BattleManagerRound::GameTime() const {
  return battle_.GameTime;
}

int BattleManagerRound::AllGameTime() const {
  return battle_.AllGameTime;
}

int BattleManagerRound::GameTimeInsertTotal() const {
  return battle_.GameTimeInsertTotal;
}

bool BattleManagerRound::HasFindMarkItem(int levelId, int groupIndex) const {
  return battle_.LevelManager && battle_.LevelManager->GetFindMarkItem(levelId, groupIndex) != nullptr;
}

int BattleManagerRound::GetLevelDifficulty(int levelId) const {
  if (!battle_.LevelManager) return 0;
  // Holding the shared pointer keeps the level alive while its row is read. An unknown level and
  // one without a row both count as difficulty 0.
  std::shared_ptr<LevelDataItem> level = battle_.LevelManager->GetLevelData(levelId);
  return level && level->DataTemp ? level->DataTemp->Difficulty : 0;
}

int BattleManagerRound::LevelFindTotal() const {
  return battle_.LevelManager ? battle_.LevelManager->LevelFindTotal : 0;
}

void BattleManagerRound::OnActorFind(int actorId, int levelId, int groupIndex) {
  battle_.OnActorFind(actorId, levelId, groupIndex);
}

void BattleManagerRound::CheckGameEnd(int findCount) {
  if (battle_.LevelManager) battle_.LevelManager->CheckGameEnd(findCount);
}

void BattleManagerRound::OnCheckSearch(int groupIndex) {
  if (battle_.SearchLevelManager)
    battle_.SearchLevelManager->OnCheckSearch(groupIndex);
  else
    platform::Log::Warning("BattleManagerRound: no search level checks group {}", groupIndex);
}

GameResult BattleManagerRound::SearchResult() const {
  SearchLevel* level = battle_.SearchLevelManager ? battle_.SearchLevelManager->CurLevel.Get() : nullptr;
  // With no current search level the result is Lose, so a round that has none cannot count as won.
  return level ? level->GetResult() : GameResult::Lose;
}

void BattleManagerRound::StartLevel() {
  // The two checks are independent: whichever managers exist are started, the level manager first.
  if (battle_.LevelManager) battle_.LevelManager->StartLevel();
  if (battle_.SearchLevelManager) battle_.SearchLevelManager->StartLevel();
}

void BattleManagerRound::UseGameItem(int itemId, int user, int target) {
  battle_.UseGameItem(itemId, user, target);
}

void BattleManagerRound::BattleExit(bool isShowOpera, bool isExit) {
  battle_.BattleExit(isShowOpera, isExit);
}
