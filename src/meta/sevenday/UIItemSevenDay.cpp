/*
 * Fills one day cell from a Sign row and turns a tap on it into a claim. Refresh must come first,
 * since it supplies the row and the controller that the later steps read. The controller decides
 * what is claimable or claimed; the cell keeps a copy of that answer in canGet, renewed by
 * ShowState.
 */
#include "meta/sevenday/UIItemSevenDay.h"

#include "foundation/GameTool.h"
#include "meta/sevenday/SevenDayController.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

UIItemSevenDay::UIItemSevenDay() {
  binder_.Bind(lblDay, "lblDay");
  binder_.Bind(lblName, "lblName");
  binder_.Bind(lblNum, "lblNum");
  binder_.Bind(picIcon, "picIcon");
  binder_.Bind(picCanGet, "picCanGet");
  binder_.Bind(picIsGet, "picIsGet");
}

void UIItemSevenDay::Awake() {
  EnsureBound();
}

// The view may refresh a cell before the cell has woken (its template is saved inactive).
void UIItemSevenDay::EnsureBound() {
  if (bound_) return;
  bound_ = true;
  binder_.Apply(ChildBinder::Collect(*GetNode()), ClassName);
  btnDay = GetNode()->GetComponent<platform::Button>();
  GameTool::SetBtnFunc(btnDay, [this] { OnBtnDayClick(); });
}

void UIItemSevenDay::Refresh(std::shared_ptr<const Sign_Item> row, SevenDayController& owner) {
  EnsureBound();
  controller = &owner;
  data = std::move(row);
  if (lblName) lblName->SetText(std::string(data->Name));
  if (lblNum) lblNum->SetText(fmt::format("X{}", data->RewardValue));
  ShowState();
}

void UIItemSevenDay::ShowState() {
  canGet = controller->CanGet(data->ID);
  if (picCanGet) picCanGet->SetActive(!canGet);
  if (picIsGet) picIsGet->SetActive(controller->IsGet(data->ID));
}

void UIItemSevenDay::OnBtnDayClick() {
  if (!canGet || !controller || !data) return;
  if (!controller->Claim(data->ID)) return;
  // Claim has just moved the day from claimable to claimed, so the covers are redrawn before
  // listeners hear of it. A second tap then stops at canGet.
  ShowState();
  ActionOnDayClick.Invoke(*data);
}
