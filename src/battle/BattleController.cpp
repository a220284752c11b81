/*
 * Runs the round's countdown as a tween whose value is the seconds left, and passes each value on
 * to the battle and its view. BattleTimeChange starts that tween and applies added or removed
 * time; when it finds no time left, OnTimeUp ends the game or offers a resurrection. The penalty
 * mask has its own countdown in a coroutine. Battle and view are fetched anew at each use, since
 * either may be missing.
 */
#include "battle/BattleController.h"

#include "battle/BattleManager.h"
#include "battle/BattleRoom.h"
#include "battle/UIBattleView.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweener.h"

#include <algorithm>

// Null while there is no GameManager or controller registry, so callers have to check the result.
BattleController* BattleController::Get() {
  GameManager* game = GameManager::Instance();
  ControllerManager* registry = game ? game->GetControllerManager() : nullptr;
  return registry ? registry->GetController<BattleController>() : nullptr;
}

void BattleController::SetBattleType(::BattleType battleType) {
  IsGamePause = false;
  BattleType = battleType;
}

void BattleController::Register() {
  if (registered_) return;
  registered_ = true;
  EventManager::ActionOnHaveNetChange.Add(
      GameAction<bool>::Bind(this, &BattleController::OnActionOnHaveNetChange));
}

void BattleController::UnRegister() {
  if (!registered_) return;
  registered_ = false;
  EventManager::ActionOnHaveNetChange.Remove(
      GameAction<bool>::Bind(this, &BattleController::OnActionOnHaveNetChange));
}

void BattleController::RefreshUI() {
  if (UIBattleView* view = battleView.Get()) view->Refresh(BattleType);
}

void BattleController::OnChangeCurLevelItem() {
  StopTime();
  // A change of 0 leaves GameTime alone and only starts a new countdown from it.
  BattleTimeChange(0, false);
}

void BattleController::BattleTimeChange(int change, bool isReset) {
  BattleManager* battle = BattleRoom::Battle();
  if (battle == nullptr || BattleRoom::IsBattleEnd()) return;
  // Taking time from a clock already at 0 ends here, so OnTimeUp does not run again for it.
  if (change < 0 && battle->GameTime <= 0) return;
  if (change != 0) {
    // With isReset, change is the new time itself, otherwise a difference. With 290 left of 300,
    // adding 30 gives 300.
    battle->GameTime = std::clamp(isReset ? change : battle->GameTime + change, 0, battle->AllGameTime);
  }
  if (battle->GameTime <= 0) {
    OnTimeUp();
    return;
  }
  TimeTweener.Kill();
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  const float from = static_cast<float>(battle->GameTime);
  // The duration equals the starting value, so the value falls by one per second: 90 reaches 0
  // after 90 seconds.
  TimeTweener = engine->Tweens()
                    .FromTo([this](float value) { OnTimeFrame(value); }, from, 0.f, from)
                    .SetEase(platform::Ease::Linear)
                    .SetTarget(this);
  // A countdown restarted during a pause must wait as well, until OnGamePause(false) plays it.
  if (IsGamePause) TimeTweener.Pause();
}

void BattleController::OnTimeFrame(float value) {
  BattleManager* battle = BattleRoom::Battle();
  UIBattleView* view = battleView.Get();
  if (battle == nullptr || view == nullptr) return;
  // Adding 0.9 before the cut rounds up except just above a whole second: 59.5 gives 60, 59.05
  // gives 59. AddGameTime is handed the difference from the present time.
  battle->AddGameTime(static_cast<int>(value + 0.9f) - battle->GameTime);
  if (battle->AllGameTime > 0) view->RefreshTimeSlider(value / static_cast<float>(battle->AllGameTime));
  view->RefreshTime(battle->GameTime);
}

void BattleController::StopTime() {
  TimeTweener.Kill();
  TimeTweener = {};
  if (GameManager* game = GameManager::Instance()) game->InvokeOnSelectPlayer(false);
}

void BattleController::OnGamePause(bool isPause) {
  IsGamePause = isPause;
  if (isPause)
    TimeTweener.Pause();
  else
    TimeTweener.Play();
}

void BattleController::OnTimeUp() {
  StopTime();
  GameManager* game = GameManager::Instance();
  if (BattleType == ::BattleType::PVP || !ShowResurrectionView) {
    if (game) game->EndGame(true);
    return;
  }
  ShowResurrectionView();
}

void BattleController::ShowPenaltyMask(bool isShow) {
  // Stops a countdown still running, so that two never lower PenaltyTime together.
  yieldClose.Stop();
  UIBattleView* view = battleView.Get();
  BattleManager* battle = BattleRoom::Battle();
  if (!isShow || view == nullptr || battle == nullptr) {
    if (view) view->ShowPenalty(false);
    return;
  }
  // This may come out at 0 or less; the coroutine then skips its loop and hides the mask.
  PenaltyTime = battle->PenaltyNum * GameConfig::PenaltyAddTimeForNum - GameConfig::PenaltyTime;
  view->ShowPenalty(true);
  view->RefreshPenaltyTime(GameTool::TimeToString(PenaltyTime));
  if (platform::Engine* engine = platform::Engine::Get())
    yieldClose = engine->Routines().Start(YieldClosePenalty());
}

platform::Task<void> BattleController::YieldClosePenalty() {
  while (PenaltyTime > 0) {
    co_await GameConfig::WaitForSecondsByOne();
    --PenaltyTime;
    UIBattleView* view = battleView.Get();
    if (view == nullptr) co_return;
    view->RefreshPenaltyTime(GameTool::TimeToString(PenaltyTime));
  }
  if (UIBattleView* view = battleView.Get()) view->ShowPenalty(false);
}
