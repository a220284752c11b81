/*
 * Lets the player pick a head and confirm it. Opening clears the previous pick and starts a
 * coroutine that fills one reusable item per table row. Taps don't reach the view directly: it
 * listens for the items' selection event while active, resolves the id to a table row and updates
 * the confirm button from it.
 */
#include "meta/UISelectHeadView.h"

#include "foundation/EventNames.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "ui/UIManager.h"

void UISelectHeadView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UISelectHeadView>(); });
  GameTool::SetBtnFunc(btnSelect, [this] {
    PlayerInfo* player = StoryController::Player();
    // The view closes below even when there is no player or no pick; only the change of head is
    // conditional.
    if (player && selectHeadDataItem) player->ChangeHead(selectHeadDataItem->DataTemp->ID);
    UIManager::getInstance().Close<UISelectHeadView>();
  });
}

void UISelectHeadView::OnActive() {
  onSelect_ = [this](const std::any& data) {
    const int* id = std::any_cast<int>(&data);
    auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>();
    // A payload that isn't an int, or a table that isn't loaded, clears the pick, which also
    // disables the button.
    selectHeadDataItem = id && heads ? heads->GetData(*id) : nullptr;
    RefreshSelectButton();
  };
  EventManager::Add(EventNames::OnSelectHeadChange, onSelect_);
}

void UISelectHeadView::OnDisActive() {
  EventManager::Remove(EventNames::OnSelectHeadChange, onSelect_);
}

void UISelectHeadView::Open(const UIValues& /*values*/) {
  selectHeadDataItem = nullptr;
  for (auto& item : listItem)
    if (item) item->GetNode()->SetActive(false);
  RefreshSelectButton();
  StoryController::StartRoutine(YieldFill());
}

platform::Task<void> UISelectHeadView::YieldFill() {
  platform::Ref<UISelectHeadView> self = this;
  auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>();
  if (!heads || !List) co_return;
  // The content step puts every template of this folder among the views;
  // asking the items' folder first logged a missing asset each time.
  PrefabRef prefab = co_await ResourcesManager::GetViewTran(UISelectHeadItem::ClassName, true);
  // The view may have been destroyed while the template loaded.
  if (!self) co_return;
  size_t index = 0;
  for (const auto& head : heads->listData) {
    UISelectHeadItem* item = ResourcesManager::ReuseItem(listItem, index++, prefab, List);
    if (!item) {
      platform::Log::Error("UISelectHeadView: the item template has no UISelectHeadItem");
      co_return;
    }
    item->SetData(head);
  }
  // Waiting for the end of the frame lets the layout take in the new items before the scroll
  // position is set; 1 is the top.
  co_await platform::EndOfFrame();
  if (self && _scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  // The pick or the equipped head may have changed during the waits, so the button is worked out
  // again.
  if (self) RefreshSelectButton();
}

void UISelectHeadView::RefreshSelectButton() {
  PlayerInfo* player = StoryController::Player();
  // Without a player there is no equipped head to compare with, and any picked head counts as
  // usable.
  const bool usable =
      selectHeadDataItem && !(player && player->EquipHeadId == selectHeadDataItem->DataTemp->ID);
  if (btnSelect) btnSelect->SetInteractable(usable);
}
