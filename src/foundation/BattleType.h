// BattleType: a battle against the level alone, or against other players.
//
//   bool versus = room->BattleType == BattleType::PVP;
#pragma once

enum class BattleType { PVE = 0, PVP = 1 };
