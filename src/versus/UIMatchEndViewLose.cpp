#include "versus/UIMatchEndViewLose.h"

#include "foundation/GameManager.h"
#include "versus/MatchEndController.h"

void UIMatchEndViewLose::OnBtnCloseClick() {
  CloseWith(nullptr);
  // A lost match released starts the cool-down (GameManager::BattleRelease).
  if (GameManager* game = GameManager::Instance()) game->BattleRelease(false, false);
  MatchEndController::OpenTogglePVP();
}
