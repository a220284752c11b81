#include "versus/RobotRound.h"

#include "battle/view/BattleController.h"
#include "battle/level/BattleManager.h"
#include "battle/level/BattleRoom.h"
#include "foundation/GameManager.h"

RobotRound RobotRound::Game() {
  RobotRound round;
  round.IsVersusRoom = [] { return BattleRoom::Current() && BattleRoom::GetBattleType() == BattleType::PVP; };
  round.AllGameTime = [] {
    BattleManager* battle = BattleRoom::Battle();
    return battle ? battle->AllGameTime : 0;
  };
  round.GameTime = [] {
    BattleManager* battle = BattleRoom::Battle();
    return battle ? battle->GameTime : 0;
  };
  round.BattleTimeChange = [](int change) {
    if (BattleController* controller = BattleController::Get()) controller->BattleTimeChange(change, false);
  };
  round.PauseClock = [] {
    if (BattleController* controller = BattleController::Get()) controller->OnGamePause(true);
  };
  round.EndGame = [] {
    if (GameManager* game = GameManager::ExistingInstance()) game->EndGame(true);
  };
  round.Now = [] {
    GameManager* game = GameManager::ExistingInstance();
    return game ? game->GameTime : platform::DateTime::Now();
  };
  round.PlayerId = [] { return BattleRoom::kPlayerId; };
  return round;
}
