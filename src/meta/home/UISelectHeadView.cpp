/*
 * Lets the player pick a head and then wear it, unlocking it first if needed. Open clears the last
 * pick and starts YieldFill, which fills the list from the head table. A tapped item raises
 * OnSelectHeadChange; the listener set in OnActive turns the id into selectHeadDataItem, and the
 * confirm button's state and text follow from that. OnBtnSelect wears an unlocked head at once,
 * pays gold for it or shows a video, and all successful paths end in Wear.
 */
#include "meta/home/UISelectHeadView.h"

#include "foundation/EventNames.h"
#include "foundation/GameItemType.h"
#include "foundation/GameServices.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "tables/TableEnums.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

void UISelectHeadView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UISelectHeadView>(); });
  GameTool::SetBtnFunc(btnSelect, [this] { OnBtnSelect(); });
}

std::string UISelectHeadView::SelectText(const Head_Item& head, bool unlocked) {
  // Ownership is tested first, so a head already unlocked no longer shows its price.
  if (unlocked) return "使用";
  if (head.UnlockType == static_cast<int>(UnlockType::Gold)) return std::to_string(head.UnlockValue) + "金币解锁";
  return "看视频解锁";
}

void UISelectHeadView::OnBtnSelect() {
  PlayerInfo* player = StoryController::Player();
  if (!player || !selectHeadDataItem) return;
  const Head_Item& head = *selectHeadDataItem->DataTemp;
  if (player->IsHeadUnlock(head.ID)) return Wear(head.ID, false);
  if (head.UnlockType == static_cast<int>(UnlockType::Gold)) {
    // The payment comes before the unlock: if CostRes refuses, say for a head of 500 gold, the tip
    // is shown, nothing is unlocked and the view stays open.
    if (!player->CostRes(static_cast<int>(GameItemType::Gold), head.UnlockValue)) {
      PopupBoxManager::ShowTip("金币不足");
      return;
    }
    return Wear(head.ID, true);
  }
  // The reward may arrive after this method has returned, so the callback holds a Ref to test the
  // view with and its own copy of the id, not the local reference to the table row.
  const bool shown = GameServices::Instance().ShowVideo(
      "InsertVideo", [self = platform::Ref<UISelectHeadView>(this), id = head.ID] {
        if (self) self->Wear(id, true);
      });
  // Without a video service: answered as when no video is available.
  if (!shown) PopupBoxManager::ShowTip("网络不佳，请稍后再试！");
}

void UISelectHeadView::Wear(int headId, bool unlock) {
  if (PlayerInfo* player = StoryController::Player()) {
    // Unlocking goes before ChangeHead, so the head already belongs to the player when it is put
    // on.
    if (unlock) player->UnlockHead(headId);
    player->ChangeHead(headId);
  }
  UIManager::getInstance().Close<UISelectHeadView>();
}

void UISelectHeadView::OnActive() {
  onSelect_ = [this](const std::any& data) {
    // An event without an int, or a missing head module, clears the pick, and the refresh below
    // then disables the button.
    const int* id = std::any_cast<int>(&data);
    auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>();
    selectHeadDataItem = id && heads ? heads->GetData(*id) : nullptr;
    RefreshSelectButton();
  };
  EventManager::Add(EventNames::OnSelectHeadChange, onSelect_);
}

void UISelectHeadView::OnDisActive() {
  EventManager::Remove(EventNames::OnSelectHeadChange, onSelect_);
}

void UISelectHeadView::Open(const UIValues& /*values*/) {
  // The pick is dropped and the old items are hidden before the refill, so the button starts
  // disabled and items beyond the table's current rows stay out of sight.
  selectHeadDataItem = nullptr;
  for (auto& item : listItem)
    if (item) item->GetNode()->SetActive(false);
  RefreshSelectButton();
  routines_.Start(YieldFill(), "UISelectHeadView::YieldFill");
}

platform::Task<void> UISelectHeadView::YieldFill() {
  // The view may be gone after either co_await, so self is tested before members are touched
  // again.
  platform::Ref<UISelectHeadView> self = this;
  auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>();
  if (!heads || !List) co_return;
  // The content step puts every template of this folder among the views;
  // asking the items' folder first logged a missing asset each time.
  PrefabRef prefab = co_await ResourcesManager::GetViewTran(UISelectHeadItem::ClassName, true);
  if (!self) co_return;
  size_t index = 0;
  for (const auto& head : heads->listData) {
    // Items from an earlier opening are taken by index from listItem, which keeps them in table
    // order.
    UISelectHeadItem* item = ResourcesManager::ReuseItem(listItem, index++, prefab, List);
    if (!item) {
      platform::Log::Error("UISelectHeadView: the item template has no UISelectHeadItem");
      co_return;
    }
    item->SetData(head);
  }
  // The list is scrolled only after the frame in which the rows were filled has ended.
  co_await platform::EndOfFrame();
  if (self && _scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  if (self) RefreshSelectButton();
}

void UISelectHeadView::RefreshSelectButton() {
  PlayerInfo* player = StoryController::Player();
  // Usable needs a pick that is not the worn head: with head 3 equipped, picking 3 leaves the
  // button off and picking 4 turns it on. With no pick the button is off and reads "使用".
  const bool usable =
      selectHeadDataItem && !(player && player->EquipHeadId == selectHeadDataItem->DataTemp->ID);
  if (btnSelect) btnSelect->SetInteractable(usable);
  if (lblSelect)
    lblSelect->SetText(selectHeadDataItem ? SelectText(*selectHeadDataItem->DataTemp,
                                                       player && player->IsHeadUnlock(selectHeadDataItem->DataTemp->ID))
                                          : "使用");
}
