/*
 * Drives one cell of the head list: its picture, selection frame, equipped badge and lock badge. A
 * tap changes nothing directly but raises OnSelectHeadChange, which the enabled cells listen to,
 * so the tapped one gains its frame and the others drop theirs. The equipped and lock badges are
 * worked out again in SetData and when the player's head changes.
 */
#include "meta/home/UISelectHeadItem.h"

#include "foundation/EventNames.h"
#include "foundation/GameTool.h"
#include "tables/TableEnums.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"

UISelectHeadItem::UISelectHeadItem() {
  binder_.Bind(picIcon, "picIcon");
  binder_.Bind(picSelect, "picSelect");
  binder_.Bind(btnClick, "btnClick");
  binder_.Bind(picEquip, "picEquip");
  binder_.Bind(picLock, "picLock");
  binder_.Bind(lblLock, "lblLock");
}

std::string UISelectHeadItem::LockText(const Head_Item& head) {
  // UnlockValue is read as a price only for the Gold type; every other type gets the video text.
  if (head.UnlockType == static_cast<int>(UnlockType::Gold)) return std::to_string(head.UnlockValue) + "金币";
  return "看视频解锁";
}

bool UISelectHeadItem::IsUnlocked() const {
  // Without a player or head data the answer is false, so a cell with data but no player shows as
  // locked.
  PlayerInfo* player = StoryController::Player();
  return player && _headDataItem && player->IsHeadUnlock(HeadId());
}

void UISelectHeadItem::Awake() {
  // The constructor only names the fields; they are filled here, so this must run before btnClick
  // is used.
  binder_.Apply(ChildBinder::Collect(*GetNode()), ClassName);
  GameTool::SetBtnFunc(btnClick, [this] {
    if (_headDataItem) EventManager::Call(EventNames::OnSelectHeadChange, HeadId());
  });
  SetIsSelect(false);
}

void UISelectHeadItem::OnEnable() {
  // Both listeners are kept in members so that OnDisable can remove the same ones.
  onSelect_ = [this](const std::any& data) { OnSelectHeadChange(data); };
  EventManager::Add(EventNames::OnSelectHeadChange, onSelect_);
  if (PlayerInfo* player = StoryController::Player()) {
    onHead_ = [this](const std::string&) { RefreshEquip(); };
    player->ActionOnHeadCHange.Add(onHead_);
  }
}

void UISelectHeadItem::OnDisable() {
  EventManager::Remove(EventNames::OnSelectHeadChange, onSelect_);
  if (PlayerInfo* player = StoryController::Player()) player->ActionOnHeadCHange.Remove(onHead_);
}

void UISelectHeadItem::SetData(std::shared_ptr<HeadDataItem> head) {
  _headDataItem = std::move(head);
  if (!_headDataItem) return;
  StoryController::ShowSprite(routines_, picIcon, _headDataItem->DataTemp->HeadImage.str(), "PlayerIcon/");
  // Cells are reused between openings, so a frame left from the last pick is cleared.
  SetIsSelect(false);
  RefreshEquip();
}

void UISelectHeadItem::RefreshEquip() {
  PlayerInfo* player = StoryController::Player();
  SetIsEquip(player && _headDataItem && player->EquipHeadId == HeadId());
  const bool locked = _headDataItem && !IsUnlocked();
  if (picLock) picLock->SetActive(locked);
  if (locked && lblLock) lblLock->SetText(LockText(*_headDataItem->DataTemp));
}

void UISelectHeadItem::OnSelectHeadChange(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing when the event carries no int; the
  // cell then counts as not picked.
  const int* id = std::any_cast<int>(&data);
  SetIsSelect(id && *id == HeadId());
}

void UISelectHeadItem::SetIsSelect(bool value) {
  isSelect = value;
  if (picSelect) picSelect->SetActive(value);
}

void UISelectHeadItem::SetIsEquip(bool value) {
  isEquip = value;
  if (picEquip) picEquip->SetActive(value);
}
