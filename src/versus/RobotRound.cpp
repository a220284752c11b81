#include "versus/RobotRound.h"

#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "battle/room/RoomManager.h"
#include "player/PlayerInfo.h"
#include "foundation/GameClock.h"
#include "foundation/RoomHost.h"

RobotRound RobotRound::Game() {
  RobotRound round;
  round.IsVersusRoom = [] {
    RoomManager* room = RoomManager::Current();
    return room && room->BattleType == BattleType::PVP;
  };
  round.AllGameTime = [] {
    BattleController* screen = BattleController::Get();
    BattleManager* battle = screen ? screen->Battle() : nullptr;
    return battle ? battle->AllGameTime : 0;
  };
  round.GameTime = [] {
    BattleController* screen = BattleController::Get();
    BattleManager* battle = screen ? screen->Battle() : nullptr;
    return battle ? battle->GameTime : 0;
  };
  round.BattleTimeChange = [](int change) {
    if (BattleController* controller = BattleController::Get()) controller->BattleTimeChange(change, false);
  };
  round.PauseClock = [] {
    if (BattleController* controller = BattleController::Get()) controller->OnGamePause(true);
  };
  round.EndGame = [] {
    if (RoomHost* rooms = RoomHost::Instance()) rooms->EndGame(true);
  };
  round.Now = [] {
    GameClock* clock = GameClock::Instance();
    return clock ? clock->GameTime : platform::DateTime::Now();
  };
  round.PlayerId = [] { return PlayerInfo::kPlayerId; };
  return round;
}
