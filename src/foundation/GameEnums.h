// GameEnums: the game-wide enumerations of the spine and the battle core.
// (Those whose values come out of table cells live in tables/TableEnums.h.)
//
//   if (battleType == BattleType::PVP && result == GameResult::Lose) ...
#pragma once

enum class GameType { FindLevel = 0, SearchLevel = 1 };
enum class BattleType { PVE = 0, PVP = 1 };
enum class GameResult { Win = 0, Lose = 1 };
// Also the item ids of the player's package.
enum class GameItemType { Power = 0, Gold = 1, ItemAddTime = 2, ItemTip = 3, ItemMask = 4 };
enum class SearchType { Text = 0, Image = 1 };
