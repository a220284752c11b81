// RoundController: the battle controller of the current room's round, for
// tests that look at the screen of a round they started through the room.
// The game hands the controller down instead (it belongs to the round).
//
//   BattleController* screen = RoundController();   // nullptr between rounds
#pragma once

#include "battle/level/BattleManagerRound.h"
#include "battle/room/RoomManager.h"
#include "battle/view/BattleController.h"

inline BattleManagerRound* CurrentBattleRound() {
  RoomManager* room = RoomManager::Current();
  return room ? dynamic_cast<BattleManagerRound*>(room->Round()) : nullptr;
}

inline BattleController* RoundController() {
  BattleManagerRound* round = CurrentBattleRound();
  return round ? dynamic_cast<BattleController*>(round->Screen()) : nullptr;
}
