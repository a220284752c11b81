/*
 * Shows the running round on the battle screen: time, found count, level index, penalty mask and
 * result. Time, slider and penalty state are set by callers through the public methods, while the
 * found count, the level index and the result are read from BattleRoom when a subscribed event
 * fires. Open registers the view with BattleController, subscribes it and resets what it shows;
 * Close and OnDestroy unsubscribe it. Widgets are checked for null before they are written, so a
 * missing one leaves out only its own part.
 */
#include "battle/UIBattleView.h"

#include "battle/ActorBattleData.h"
#include "battle/BattleController.h"
#include "battle/BattleManager.h"
#include "battle/BattleRoom.h"
#include "battle/LevelItem.h"
#include "battle/RoomManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameTool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace {

const platform::Color kTimeNormal = platform::Color::White();
// Used for both the label and the bar. Their normal colours differ, so switching the warning off
// needs one constant for each.
const platform::Color kTimeLow{0.91f, 0.2f, 0.17f, 1};
// The bar's own colour ("FFFDC4FF").
constexpr platform::Color kBarNormal{1.f, 0xFD / 255.f, 0xC4 / 255.f, 1.f};

}  // namespace

UIBattleView::UIBattleView() {
  Bind(lblBattleTime, "lblBattleTime");
  Bind(picSliderBattleTimeValue, "picSliderBattleTimeValue");
  Bind(lblFoundText, "lblFoundText");
  Bind(lblLevelIndex, "lblLevelIndex");
  Bind(lblResult, "lblResult");
  Bind(levelRoot, "levelRoot");
  Bind(groupPenaltyMask, "groupPenaltyMask");
  Bind(lblPenaltyTime, "lblPenaltyTime");
}

void UIBattleView::InitView() {
  UIBase::InitView();
  if (BattleController* battle = BattleController::Get()) {
    battle->battleView = this;
    battle->SetLevelRoot(levelRoot);
  }
}

void UIBattleView::Open(const UIValues& /*values*/) {
  // Makes this view the controller's battleView again when it is reopened after InitView has run.
  // A null levelRoot is not handed on here.
  if (BattleController* battle = BattleController::Get()) {
    battle->battleView = this;
    if (levelRoot) battle->SetLevelRoot(levelRoot);
  }
  Subscribe(true);
  // A reopened view may still carry the warning colours, the mask and the result of an earlier
  // round, so all three are reset.
  PlayPropAnimation(false);
  ShowPenalty(false);
  if (lblResult) lblResult->GetNode()->SetActive(false);
  // Events only report later changes, so the current values are read once here. Without a round
  // the time label keeps its text and the found count reads "0/0".
  if (BattleManager* battle = BattleRoom::Battle()) RefreshTime(battle->GameTime);
  RefreshFound();
}

void UIBattleView::Close() {
  Subscribe(false);
}

void UIBattleView::OnDestroy() {
  // Covers a view destroyed without Close. After a Close this call does nothing, because
  // subscribed_ is already false.
  Subscribe(false);
}

void UIBattleView::Subscribe(bool on) {
  // Repeated calls with the same value stop here, so opening twice can't add the handlers twice
  // and count each event double.
  if (on == subscribed_) return;
  subscribed_ = on;
  // The actions are built anew on every call, so Remove depends on two binds of the same object
  // and method comparing equal.
  auto find = GameAction<int, int, int>::Bind(this, &UIBattleView::OnActionOnActorFind);
  auto change = GameAction<int>::Bind(this, &UIBattleView::OnActionOnCurLevelItemChange);
  auto end = GameAction<>::Bind(this, &UIBattleView::OnActionOnBattleEnd);
  if (on) {
    EventManager::ActionOnActorFind.Add(find);
    EventManager::ActionOnCurLevelItemChange.Add(change);
    EventManager::ActionOnBattleEnd.Add(end);
  } else {
    EventManager::ActionOnActorFind.Remove(find);
    EventManager::ActionOnCurLevelItemChange.Remove(change);
    EventManager::ActionOnBattleEnd.Remove(end);
  }
}

void UIBattleView::Refresh(BattleType battleType) {
  if (lblLevelIndex) lblLevelIndex->GetNode()->SetActive(battleType == BattleType::PVP);
  RefreshFound();
}

void UIBattleView::RefreshTime(int seconds) {
  if (lblBattleTime) lblBattleTime->SetText(GameTool::TimeToString(seconds));
}

void UIBattleView::RefreshTimeSlider(float value) {
  // Passed on without clamping. BattleManager::TimeSlider yields a matching fraction, such as 45
  // of 180 seconds as 0.25.
  if (picSliderBattleTimeValue) picSliderBattleTimeValue->fillAmount = value;
}

void UIBattleView::PlayPropAnimation(bool isPlay) {
  if (lblBattleTime) lblBattleTime->color = isPlay ? kTimeLow : kTimeNormal;
  if (picSliderBattleTimeValue) picSliderBattleTimeValue->color = isPlay ? kTimeLow : kBarNormal;
}

void UIBattleView::ShowPenalty(bool isShow) {
  if (groupPenaltyMask) groupPenaltyMask->SetActive(isShow);
}

void UIBattleView::RefreshPenaltyTime(const std::string& text) {
  if (lblPenaltyTime) lblPenaltyTime->SetText(text);
}

void UIBattleView::RefreshFound() {
  if (lblFoundText == nullptr) return;
  BattleManager* battle = BattleRoom::Battle();
  ActorBattleData* self = BattleRoom::Self();
  // The total comes from the level manager, so it is 0 while there is no round or no find level.
  // With 3 finds out of 10 the label reads "3/10".
  const int total = battle && battle->LevelManager ? battle->LevelManager->LevelFindTotal : 0;
  lblFoundText->SetText(fmt::format("{0}/{1}", self ? self->FindCount : 0, total));
}

void UIBattleView::OnActionOnActorFind(int, int, int) {
  RefreshFound();
}

// The id is ignored and the index is read from LevelManager, so CurLevelIndex must already have
// moved on when the event fires. It counts from 0: index 0 is shown as picture 1.
void UIBattleView::OnActionOnCurLevelItemChange(int /*levelId*/) {
  BattleManager* battle = BattleRoom::Battle();
  if (lblLevelIndex && battle && battle->LevelManager)
    lblLevelIndex->SetText(fmt::format("第{0}张图", battle->LevelManager->CurLevelIndex + 1));
  RefreshFound();
}

void UIBattleView::OnActionOnBattleEnd() {
  RoomManager* room = BattleRoom::Current();
  // The event alone is not enough: the result stays hidden until the room itself reports the end.
  if (lblResult == nullptr || room == nullptr || !room->IsBattleEnd()) return;
  // Any result other than Win is shown as a loss.
  lblResult->SetText(room->GetGameResult() == GameResult::Win ? "胜利" : "失败");
  lblResult->GetNode()->SetActive(true);
}
