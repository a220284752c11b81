/*
 * Lays the sign-in rows over seven fixed cells and follows their claims. InitView collects the
 * cells and buttons once; RefreshUI then fills the cells and subscribes to them. Each paid cell
 * calls back OnDayClick, which updates the claim-all button or closes the view.
 */
#include "meta/sevenday/UISevenDayView.h"

#include "foundation/GameTool.h"
#include "meta/sevenday/SevenDayController.h"
#include "meta/sevenday/UIItemSevenDay.h"
#include "platform/core/Log.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace {

GameAction<const Sign_Item&> DayClick(UISevenDayView* view, void (UISevenDayView::*handler)(const Sign_Item&)) {
  return GameAction<const Sign_Item&>::Bind(view, handler);
}

}  // namespace

void UISevenDayView::InitView() {
  UIBase::InitView();
  for (int day = 1; day <= SevenDayController::kDays; ++day) {
    auto* cell = GetChildElement<UIItemSevenDay>(fmt::format("GroupDay{}", day));
    if (!cell) platform::Log::Error("UISevenDayView: the template has no cell GroupDay{}", day);
    // A missing cell is stored as null, so that index i still means day i + 1 and row i.
    listBtnDay.push_back(cell);
  }
  btnGetAll = GetChildElement<platform::Button>("btnGetAll");
  btnClose = GetChildElement<platform::Button>("btnClose");
  GameTool::SetBtnFunc(btnGetAll, [this] { CanAllGet(); });
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UISevenDayView>(); });
}

void UISevenDayView::RefreshUI(SevenDayController& owner) {
  controller = &owner;
  // Dropping the old subscriptions first keeps a repeated RefreshUI from handling one claim twice.
  Unsubscribe();
  const auto& rows = owner.SignRows();
  for (size_t i = 0; i < listBtnDay.size(); ++i) {
    UIItemSevenDay* cell = listBtnDay[i];
    if (!cell) continue;
    // With five rows, cells six and seven are hidden.
    cell->GetNode()->SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    cell->Refresh(rows[i], owner);
    cell->ActionOnDayClick.Add(DayClick(this, &UISevenDayView::OnDayClick));
  }
  if (btnGetAll) btnGetAll->SetInteractable(owner.CheckCanGet());
  GetNode()->SetAsLastSibling();
}

void UISevenDayView::OnDayClick(const Sign_Item&) {
  if (btnGetAll && controller) btnGetAll->SetInteractable(controller->CheckCanGet());
  if (controller && !controller->CheckCanGet()) UIManager::getInstance().Close<UISevenDayView>();
}

void UISevenDayView::CanAllGet() {
  // Goes through the same path as a tap, so cells that cannot be claimed return without paying.
  for (UIItemSevenDay* cell : listBtnDay)
    if (cell && cell->GetNode()->ActiveSelf()) cell->OnBtnDayClick();
}

void UISevenDayView::Close() {
  Unsubscribe();
}

void UISevenDayView::Unsubscribe() {
  // Remove is given an action built from the same view and handler as the one added.
  for (UIItemSevenDay* cell : listBtnDay)
    if (cell) cell->ActionOnDayClick.Remove(DayClick(this, &UISevenDayView::OnDayClick));
}
