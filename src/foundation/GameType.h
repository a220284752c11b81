// GameType: the two kinds of game: spot the differences, or search a scene for named things.
//
//   if (gameType == GameType::SearchLevel) ...
#pragma once

enum class GameType { FindLevel = 0, SearchLevel = 1 };
