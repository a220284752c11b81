/*
 * Fills and serves the pause box of a battle. InitView wires the switches and buttons, and Open
 * then copies the stored sound and vibration settings into the switches. Continuing resumes the
 * round and closes the box, while leaving goes through a yes/no box whose yes runs Leave. Leave
 * does the ending inside the callback it hands to Close.
 */
#include "meta/home/UISettingView.h"

#include "battle/room/RoomManager.h"
#include "foundation/RoomHost.h"
#include "foundation/GameTool.h"
#include "foundation/SoundManager.h"
#include "story/StoryController.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

void UISettingView::InitView() {
  UIBase::InitView();
  if (togMusic)
    togMusic->onValueChanged.AddListener([](bool on) { SoundManager::getInstance().SetIsSound(on); });
  if (togVibrate)
    togVibrate->onValueChanged.AddListener([](bool on) { SoundManager::getInstance().SetIsVibrate(on); });
  GameTool::SetBtnFunc(btnContinue, [this] { OnBtnContinue(); });
  GameTool::SetBtnFunc(btnBack, [this] { OnBtnBack(); });
}

void UISettingView::Open(const UIValues& /*values*/) {
  SoundManager& sound = SoundManager::getInstance();
  // Set without notifying, so showing the stored state does not run the InitView listeners and
  // write the setting back.
  if (togMusic) togMusic->SetIsOnWithoutNotify(sound.IsSound());
  if (togVibrate) togVibrate->SetIsOnWithoutNotify(sound.IsVibrate());
}

void UISettingView::OnBtnContinue() {
  // The box can be closed without a room or round; then there is nothing to resume.
  if (RoomManager* room = RoomManager::Current(); room && room->Round()) room->Round()->OnBattlePause(false);
  UIManager::getInstance().Close<UISettingView>();
}

void UISettingView::OnBtnBack() {
  RoomManager* room = RoomManager::Current();
  const bool versus = room && room->BattleType == BattleType::PVP;
  PopupBoxData box;
  box.PopupBoxType = PopupBoxType::YesOrNo;
  box.title = "离开调查";
  box.info = versus ? "离开将判负本场对战" : "离开将消耗本次体力";
  if (!versus) box.iconName = "icon_power";  // the power point the round has taken
  box.btnYesText = "离开";
  box.btnYesEvent = [] { Leave(); };
  PopupBoxManager::Show(std::move(box));
}

void UISettingView::Leave() {
  UIManager::getInstance().Close<UISettingView>([] {
    // The loss is recorded before EndGame and BattleRelease, while the room can still be reached.
    if (RoomManager* room = RoomManager::Current()) room->SetGameResult(GameResult::Lose);
    RoomHost* rooms = RoomHost::Instance();
    if (!rooms) {
      StoryController::OpenMainViewOnce();
      return;
    }
    rooms->EndGame(false);
    // The release opens the main view itself (GameStage::BackToMainView): not a second time here.
    rooms->BattleRelease(false, true);
  });
}
