// ActorBattleData: one actor's score card in a room (the player's or a
// robot's). Finds score Difficulty points each plus time points for speed;
// a versus round adds a reward for the rank. The card lives in a room
// (RoomManager::AddActor / AddActorBattleData), which it asks for the round
// in play and re-sorts after every find; outside a room its finds do nothing.
//
//   auto card = std::make_shared<ActorBattleData>(robotInfo);  // matchmaking
//   room.AddActorBattleData(card);
//   card->AddIndexPool(levelId, 3);            // the picture's group 3 is on offer
//   card->AddFindCount(1, 0, 0);               // a robot's find: a group drawn from the pool
//   player->AddFindCount(1, levelId, 3);       // the player's tap on group 3
//   int total = card->ScoreTotal();            // FindScore + TimeScore + RoundRewardScore
//
// Robots draw their finds from the pool, which holds the groups of the
// pictures shown so far; the player's finds never take groups out of it.
#pragma once

#include "player/ActorInfo.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <vector>

class RoomManager;
class IScoreRound;

class ActorBattleData {
 public:
  // The card does not own a player's profile: pass a non-owning pointer for it
  // (RoomManager::AddActor does) and an owning one for a robot's identity.
  explicit ActorBattleData(std::shared_ptr<::ActorInfo> actorInfo);
  ActorBattleData(const ActorBattleData&) = delete;
  ActorBattleData& operator=(const ActorBattleData&) = delete;

  std::shared_ptr<::ActorInfo> ActorInfo;
  int FindCount = 0;
  int FindCountByCurFindItem = 0;
  int FindScore = 0;
  int TimeScore = 0;
  int RoundRewardScore = 0;
  int Rank = 0;
  // Level id -> the group indexes of its picture not yet given to this actor,
  // levels in the order they were first added.
  tsl::ordered_map<int, std::vector<int>> dicIndexPool;

  int ScoreTotal() const { return FindScore + TimeScore + RoundRewardScore; }
  int ID() const { return ActorInfo ? ActorInfo->ID : 0; }

  void AddIndexPool(int levelId, int groupIndex);
  // One find: addNum items of (level, group). Group 0 draws a group from the
  // pool (level 0: the earliest level still in it). Nothing at all happens
  // with an empty pool or an exhausted level; a group the loaded pictures do
  // not mark is logged as an error and scores nothing.
  void AddFindCount(int addNum, int levelId, int groupIndex);
  void AddSearchCount(int num) { FindCount += num; }
  // The player's completed element group goes to the search level.
  void OnAddSearchElement(int groupIndex);
  void UseItem(int itemId, int target);
  // Scores and pool back to empty; Rank keeps its value.
  void Reset();
  void ResetFindCountByCurFindItem() { FindCountByCurFindItem = 0; }
  void SetRank(int rank) { Rank = rank; }

  // The room the card is in, or nullptr.
  RoomManager* Room() const { return room; }

 private:
  friend class RoomManager;
  // The drawn group of a robot's find, or 0 when the pool offers none.
  int DrawGroupIndex(int& levelId);
  IScoreRound* Round() const;

  RoomManager* room = nullptr;
};
