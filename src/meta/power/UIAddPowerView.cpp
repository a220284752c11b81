/*
 * Shows the power held, the wait for the next point and the ways to get more. RefreshUI stores the
 * caller's callback and draws the state; after that, each power change reported by the resource
 * event redraws it through RefreshState, which also restarts the countdown. The video and the gold
 * refill both add power, save, and then run the callback through RunCallBack. The event is
 * subscribed only while the view is active.
 */
#include "meta/power/UIAddPowerView.h"

#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameItemType.h"
#include "foundation/GameServices.h"
#include "foundation/SavePoints.h"
#include "foundation/GameTool.h"
#include "meta/power/PowerAddController.h"
#include "meta/power/PowerRules.h"
#include "meta/shop/ShopController.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

#include <string>
#include <utility>

namespace {

constexpr int kPower = static_cast<int>(GameItemType::Power);
constexpr int kGold = static_cast<int>(GameItemType::Gold);

// These helpers accept null, so a part the layout does not bind is skipped.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetShown(platform::Button* button, bool shown) {
  if (button) button->GetNode()->SetActive(shown);
}
void SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

UIAddPowerView::UIAddPowerView() {
  Bind(btnClose, "btnClose");
  Bind(btnBuyPower, "btnBuyPower");
  Bind(btnAd, "btnAd");
  Bind(lblTime, "lblTime");
  Bind(lblPrice, "lblPrice");
  Bind(lblTitle, "lblTitle");
  Bind(lblPowerNum, "lblPowerNum");
  Bind(picPowerTime, "picPowerTime");
  Bind(lblFull, "lblFull");
}

void UIAddPowerView::InitView() {
  UIBase::InitView();
  if (btnAd) adPosition_ = btnAd->GetNode()->Transform().AnchoredPosition();
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UIAddPowerView>(); });
  GameTool::SetBtnFunc(btnAd, [this] { OnBtnAd(); });
  GameTool::SetBtnFunc(btnBuyPower, [this] { OnBtnBuyPower(); });
}

void UIAddPowerView::OnActive() {
  EventManager::ActionOnResNumChanged.Add(GameAction<int, int>::Bind(this, &UIAddPowerView::OnResNumChanged));
}

void UIAddPowerView::OnDisActive() {
  // The action is bound anew here, so object and method must be the same as in OnActive for the
  // removal to match.
  EventManager::ActionOnResNumChanged.Remove(GameAction<int, int>::Bind(this, &UIAddPowerView::OnResNumChanged));
  timer.Stop();
}

void UIAddPowerView::Close() {
  timer.Stop();
}

int UIAddPowerView::Power() const {
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  return player ? player->GetResNum(kPower) : 0;
}

// A callback still waiting from an earlier call is replaced, not run. The controller is looked up
// again each time, since it may not have existed before.
void UIAddPowerView::RefreshUI(std::string title, std::shared_ptr<ItemDataItem> /*item*/,
                               std::function<void()> callBack_) {
  callBack = std::move(callBack_);
  powerAddController = PowerAddController::Current();
  SetText(lblTitle, title);
  RefreshState();
}

// At 0 power both buttons show, the video button sits at its own x and the refill costs 500 for 5
// points. From 1 to 4 only the video button shows, at x 0. At 5 or more both are hidden and the
// full label appears.
void UIAddPowerView::RefreshState() {
  const int power = Power();
  SetShown(btnAd, power < PowerRules::kMaxAddPower);
  SetShown(picPowerTime, power < PowerRules::kMaxAddPower);
  SetShown(lblFull, power >= PowerRules::kMaxAddPower);
  SetShown(btnBuyPower, power == 0);
  // Alone, the video button takes the middle.
  if (btnAd) btnAd->GetNode()->Transform().SetAnchoredPosition({power == 0 ? adPosition_.x : 0.f, adPosition_.y});
  count = PowerRules::RefillCount(power);
  price = PowerRules::RefillPrice(power);
  SetText(lblPrice, std::to_string(price));
  SetText(lblPowerNum, std::to_string(power) + "/" + std::to_string(PowerRules::kMaxAddPower));
  ShowTime();
  // Stopped before the check at the cap, so a full player has no countdown, and before the new
  // start, so two never run side by side.
  timer.Stop();
  if (power >= PowerRules::kMaxAddPower) return;
  timer = routines_.Start(YieldTimer(), "UIAddPowerView.Timer");
}

void UIAddPowerView::ShowTime() {
  // Without a controller a whole period of 1800 seconds is shown.
  const int seconds = powerAddController ? powerAddController->PowerAddTime() : PowerRules::kSecondsPerPoint;
  SetText(lblTime, GameTool::TimeToString(seconds));
}

platform::Task<void> UIAddPowerView::YieldTimer() {
  // Ends once no seconds are left; RefreshState starts a new countdown when the power changes.
  // Without a controller it runs until it is stopped.
  while (!powerAddController || powerAddController->PowerAddTime() > 0) {
    co_await platform::WaitForSeconds(1);
    ShowTime();
  }
}

void UIAddPowerView::OnResNumChanged(int itemId, int /*num*/) {
  // Gold changes are ignored, so paying for a refill does not by itself recompute price and count.
  if (itemId == kPower) RefreshState();
}

void UIAddPowerView::RunCallBack() {
  // Taken out of the member before it runs, so it cannot run twice and a callback that sets a new
  // one through RefreshUI does not lose it. The member is cleared explicitly because a moved-from
  // std::function has no specified content.
  std::function<void()> action = std::move(callBack);
  callBack = nullptr;
  if (action) action();
}

void UIAddPowerView::OnBtnAd() {
  // The video can outlast the view, so the lambda holds a Ref instead of a bare pointer. The point
  // is added and saved before the Ref is tested: a view that has gone costs the player only the
  // callback and the closing.
  auto onRewarded = [self = platform::Ref<UIAddPowerView>(this)] {
    if (PlayerInfo* player = PlayerStages::GetPlayerInfo()) player->AddRes(kPower, 1, true);
    SavePoints::SavePoint("the power video");
    if (!self) return;
    self->RunCallBack();
    UIManager::getInstance().Close<UIAddPowerView>();
  };
  // Without a video service: answered as when no video is available.
  if (!GameServices::Instance().ShowVideo(kVideoTrigger, std::move(onRewarded)))
    PopupBoxManager::ShowTip(GameConfig::NoVido);
}

void UIAddPowerView::OnBtnBuyPower() {
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (!player) return;
  if (player->GetResNum(kGold) < price) {
    if (ShopController* shop = ShopController::Current()) shop->ShowNoGoldTip(price);
    return;
  }
  // Gold goes first, and a refused payment adds no power. The save comes after both changes, so it
  // holds the payment together with the points, and before the callback, which may start something
  // new.
  if (!player->CostRes(kGold, price)) return;
  player->AddRes(kPower, count, true);
  SavePoints::SavePoint("power bought with gold");
  RunCallBack();
}
