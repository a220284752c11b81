// LevelManager: the pictures of one find-level round. LoadLevel loads,
// makes and initialises every picture before the round starts, and lays
// them out as a strip one screen width (1080) apart; after the last find of
// a picture the strip slides one picture to the left and the next becomes
// current. The round ends one second after an actor has found as many items
// as all pictures hold.
//
//   auto level = std::make_unique<LevelManager>(room, battle);   // the room's LevelIdArray
//   co_await level->LoadLevel();                      // every picture, hidden
//   level->StartLevel();                              // the first picture, countdown on
//   level->AddFindMarkItem();                         // after each find of the player
//   level->ReleaseLevelItem();                        // the round is left
//
// A picture's template is "Prefab/Level/FindItem/LevelItem_{id}.prefab"; a
// picture without one is built from its difference metadata (LevelItemTemplate).
#pragma once

#include "battle/level/IRoundLevel.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"
#include "tables/modules/LevelDataModule.h"

#include <memory>
#include <vector>

namespace platform {
class Node;
}
class BattleManager;
class LevelItem;
class RoomManager;
class UIFindMarkItem;

class LevelManager : public IRoundLevel {
 public:
  // Units between two pictures of the strip: one screen width.
  static constexpr float kStripStep = 1080.f;

  LevelManager(RoomManager& room, BattleManager& battle);
  ~LevelManager() override;
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  int LevelFindTotal = 0;
  std::vector<platform::Ref<LevelItem>> ListLevelItem;
  std::vector<std::shared_ptr<LevelDataItem>> LevelDataItemArray;
  platform::Ref<LevelItem> CurLevelItem;
  std::shared_ptr<LevelDataItem> CurLevelDataItem;
  int CurLevelIndex = 0;
  float nextTweenDuration = 0.5f;
  float nextTweenDelay = 0.5f;

  platform::Task<void> LoadLevel() override;
  void StartLevel() override;
  void YieldStartLevel();
  void ChangeCurLevelItem(LevelItem* levelItem, bool isDelay);
  void AddFindMarkItem();
  void NextLevelItem();
  void ReleaseLevelItem() override;
  UIFindMarkItem* GetFindMarkItem(int levelId, int groupIndex) const;
  std::shared_ptr<LevelDataItem> GetLevelData(int levelId) const;
  // Everything the round's pictures hold has been found: the one test of
  // "all found", which both the end of the round and its score use.
  bool IsAllFound(int findCount) const override { return LevelFindTotal > 0 && findCount == LevelFindTotal; }
  bool CheckGameEnd(int findCount) override;

  // --- IRoundLevel ---
  // The sum of the Time column of the round's Level rows.
  int LevelTime() const override;
  bool HasFindMarkItem(int levelId, int groupIndex) const override { return GetFindMarkItem(levelId, groupIndex) != nullptr; }
  // The Difficulty of the level's row; 0 without a row.
  int GetLevelDifficulty(int levelId) const override;
  int FindTotal() const override { return LevelFindTotal; }
  void OnPlayerFind() override { AddFindMarkItem(); }
  void OnCheckSearch(int groupIndex) override;
  GameResult SearchResult() const override { return GameResult::Lose; }
  int SearchCount() const override { return 0; }
  // The bottom-half mark of the current picture's first group not found yet.
  platform::Node* TipTarget() const override;
  // The room and the round this level plays in.
  RoomManager& Room() const { return room_; }
  BattleManager& Battle() const { return battle_; }
  platform::Node* LevelRoot() const;

 private:
  platform::Task<void> YieldEndGame();
  platform::Task<void> YieldCurLevelItemChange(int itemId, float delay);

  RoomManager& room_;
  BattleManager& battle_;
  std::vector<int> levelIdArray_;
  // The round's own routines (the next picture's delay, the end of the round): stopped with it.
  platform::RoutineScope routines;
};
