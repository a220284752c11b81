#include "versus/UIMatchEndViewLose.h"

#include "foundation/RoomHost.h"
#include "versus/MatchEndController.h"

void UIMatchEndViewLose::OnBtnCloseClick() {
  CloseWith(nullptr);
  // A lost match released starts the cool-down (RoomHost::BattleRelease).
  if (RoomHost* rooms = RoomHost::Instance()) rooms->BattleRelease(false, false);
  MatchEndController::OpenTogglePVP();
}
