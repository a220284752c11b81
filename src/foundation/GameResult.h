// GameResult: how a game ended for the player.
//
//   room.SetGameResult(GameResult::Lose);
#pragma once

enum class GameResult { Win = 0, Lose = 1 };
