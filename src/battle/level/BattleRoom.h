// BattleRoom: how the battle clock and the find level reach the current room
// and its score cards. Everything the battle code asks of RoomManager and
// ActorBattleData goes through here, so the room's shape is read in one place.
//
//   RoomManager* room = BattleRoom::Current();          // nullptr between games
//   BattleManager* battle = BattleRoom::Battle();       // the round's, or nullptr
//   if (ActorBattleData* self = BattleRoom::Self()) self->AddFindCount(1, levelId, group);
//   BattleRoom::ForEachActor([&](ActorBattleData& actor) { actor.AddIndexPool(levelId, group); });
#pragma once

#include "foundation/GameEnums.h"

#include <functional>
#include <vector>

class RoomManager;
class ActorBattleData;
class BattleManager;

class BattleRoom {
 public:
  BattleRoom() = delete;

  static constexpr int kPlayerId = 1001;

  static RoomManager* Current();
  static BattleManager* Battle();
  // The player's score card; nullptr when there is no room or no player in it.
  static ActorBattleData* Self();
  // The player's card scores one find of (level, group); nothing without a room.
  static void AddPlayerFind(int levelId, int groupIndex);
  // The actor may now be given this group of this picture.
  static void AddIndexPool(ActorBattleData& actor, int levelId, int groupIndex);
  static int FindCountByCurFindItem(const ActorBattleData& actor);
  static void ResetFindCountByCurFindItem(ActorBattleData& actor);
  static void ForEachActor(const std::function<void(ActorBattleData&)>& visit);

  static std::vector<int> LevelIdArray();
  static BattleType GetBattleType();
  static GameType GetGameType();
  static bool IsBattleEnd();
  // The player's place among the actors (1 is best); 1 without a room.
  static int GetSelfRank();
  static bool IsPlayer(int actorId);
};
