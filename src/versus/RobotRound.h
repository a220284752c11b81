// RobotRound: what the robots ask of the game around them: whether the room
// is a versus room, the round's clock, the game clock and the player's id.
// RobotRound::Game() reads them from the running game; tests hand in their own.
//
//   RobotRound round = RobotRound::Game();
//   int budget = round.AllGameTime();        // the round's time budget in seconds
//   round.BattleTimeChange(-25);             // the seconds lost while offline
//   round.EndGame();                          // GameManager.EndGame(true)
#pragma once

#include "platform/core/DateTime.h"

#include <functional>

struct RobotRound {
  // The current room is a versus room.
  std::function<bool()> IsVersusRoom;
  // BattleManager.AllGameTime and GameTime (seconds left) of the round in play; 0 without one.
  std::function<int()> AllGameTime;
  std::function<int()> GameTime;
  // BattleController.BattleTimeChange(change, false).
  std::function<void(int change)> BattleTimeChange;
  // BattleController.OnGamePause(true): the clock stands until the network is back.
  std::function<void()> PauseClock;
  // GameManager.EndGame(true): the round ends with a result.
  std::function<void()> EndGame;
  // GameManager.GameTime, the game clock.
  std::function<platform::DateTime()> Now;
  // PlayerInfo.ID.
  std::function<int()> PlayerId;

  // The running game's room, battle and clocks.
  static RobotRound Game();
};
