/*
 * Connects the robots' questions to the running game. The callbacks look up the room, battle,
 * screen or clock anew when called, so one RobotRound can be kept through many rooms and holds no
 * pointer to a finished one. Where such an object is absent, queries fall back to a default and
 * commands do nothing.
 */
#include "versus/RobotRound.h"

#include "battle/level/BattleManager.h"
#include "battle/level/BattleManagerRound.h"
#include "battle/level/IBattleScreen.h"
#include "battle/room/RoomManager.h"
#include "player/PlayerInfo.h"
#include "foundation/GameClock.h"
#include "foundation/RoomHost.h"

namespace {

// The round in play of the current room, and its battle screen.
BattleManager* RoundBattle() {
  RoomManager* room = RoomManager::Current();
  // The cast gives null for a missing round and for a round of another type, so both read as no
  // battle.
  auto* round = room ? dynamic_cast<BattleManagerRound*>(room->Round()) : nullptr;
  return round ? &round->Battle() : nullptr;
}

IBattleScreen* RoundScreen() {
  BattleManager* battle = RoundBattle();
  return battle ? battle->Screen() : nullptr;
}

}  // namespace

RobotRound RobotRound::Game() {
  RobotRound round;
  round.IsVersusRoom = [] {
    RoomManager* room = RoomManager::Current();
    return room && room->BattleType == BattleType::PVP;
  };
  round.AllGameTime = [] {
    BattleManager* battle = RoundBattle();
    return battle ? battle->AllGameTime : 0;
  };
  round.GameTime = [] {
    BattleManager* battle = RoundBattle();
    return battle ? battle->GameTime : 0;
  };
  round.BattleTimeChange = [](int change) {
    if (IBattleScreen* screen = RoundScreen()) screen->BattleTimeChange(change, false);
  };
  round.PauseClock = [] {
    if (IBattleScreen* screen = RoundScreen()) screen->OnGamePause(true);
  };
  round.EndGame = [] {
    if (RoomHost* rooms = RoomHost::Instance()) rooms->EndGame(true);
  };
  round.Now = [] {
    // Without a game clock the system time stands in.
    GameClock* clock = GameClock::Instance();
    return clock ? clock->GameTime : platform::DateTime::Now();
  };
  round.PlayerId = [] { return PlayerInfo::kPlayerId; };
  return round;
}
