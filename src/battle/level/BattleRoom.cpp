/*
 * Gives the battle code static access to the current room, its round and its actors. The room is
 * looked up again on each call and not cached, so results follow a change of room, and without a
 * room the queries return neutral defaults.
 */
#include "battle/level/BattleRoom.h"

#include "battle/room/ActorBattleData.h"
#include "battle/level/BattleManager.h"
#include "battle/room/RoomManager.h"

RoomManager* BattleRoom::Current() {
  return RoomManager::Current();
}

BattleManager* BattleRoom::Battle() {
  RoomManager* room = Current();
  // Also null for a room without a round. The pointer is owned by BattleManagerRound, so don't
  // keep it beyond the round.
  return room ? room->BattleManager : nullptr;
}

ActorBattleData* BattleRoom::Self() {
  RoomManager* room = Current();
  return room ? room->GetActorData(room->PlayerId()) : nullptr;
}

void BattleRoom::AddPlayerFind(int levelId, int groupIndex) {
  if (ActorBattleData* self = Self()) self->AddFindCount(1, levelId, groupIndex);
}

void BattleRoom::AddIndexPool(ActorBattleData& actor, int levelId, int groupIndex) {
  actor.AddIndexPool(levelId, groupIndex);
}

int BattleRoom::FindCountByCurFindItem(const ActorBattleData& actor) {
  return actor.FindCountByCurFindItem;
}

void BattleRoom::ResetFindCountByCurFindItem(ActorBattleData& actor) {
  actor.ResetFindCountByCurFindItem();
}

void BattleRoom::ForEachActor(const std::function<void(ActorBattleData&)>& visit) {
  RoomManager* room = Current();
  if (room == nullptr) return;
  // The callback runs while the map is being iterated, so it must not add or remove actors. Empty
  // entries are skipped.
  for (const auto& [id, actor] : room->DicActorBattleData)
    if (actor) visit(*actor);
}

std::vector<int> BattleRoom::LevelIdArray() {
  RoomManager* room = Current();
  // Returns a copy, so later changes to the room's list don't show in it.
  return room ? room->LevelIdArray : std::vector<int>{};
}

BattleType BattleRoom::GetBattleType() {
  RoomManager* room = Current();
  return room ? room->BattleType : BattleType::PVE;
}

GameType BattleRoom::GetGameType() {
  RoomManager* room = Current();
  return room ? room->GameType : GameType::FindLevel;
}

bool BattleRoom::IsBattleEnd() {
  RoomManager* room = Current();
  return room ? room->IsBattleEnd() : false;
}

int BattleRoom::GetSelfRank() {
  RoomManager* room = Current();
  // The fallback of 1 means leading, a rank for which IsLowTime gives no versus warning.
  return room ? room->GetSelfRank() : 1;
}

bool BattleRoom::IsPlayer(int actorId) {
  RoomManager* room = Current();
  // Without a room the id is compared with the fixed kPlayerId, so 1001 is still the player and
  // 1002 is not.
  return actorId == (room ? room->PlayerId() : kPlayerId);
}
