/*
 * Fills one actor's card and keeps it current through separate routines for the head picture, the
 * mark rows and the countdown. RefreshPlayer stores the actor weakly and restarts the first two;
 * RefreshRank, the mark routine and the target button look that actor up again and give up once it
 * is gone. SetScreen has to come before RefreshPlayer, because the colour test and the list of
 * pictures both go through the controller.
 */
#include "battle/view/UIPlayerItem.h"

#include "battle/level/BattleManager.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelManager.h"
#include "battle/room/ActorBattleData.h"
#include "battle/view/BattleController.h"
#include "battle/view/ItemList.h"
#include "battle/view/UIMarkGroup.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"

#include <string>

UIPlayerItem::UIPlayerItem() {
  Bind(picBg, "picBg");
  Bind(picIcon, "picIcon");
  Bind(groupFindMark, "groupFindMark");
  Bind(groupMask, "groupMask");
  Bind(lblMaskTime, "lblMaskTime");
  Bind(lblRank, "lblRank");
  Bind(lblScore, "lblScore");
  Bind(lblName, "lblName");
  Bind(btnUseItem, "btnUseItem");
}

UIPlayerItem::~UIPlayerItem() {
  Subscribe(false);
}

void UIPlayerItem::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnUseItem, [this] { OnBtnUseItem(); });
  Subscribe(true);
}

void UIPlayerItem::OnDestroy() {
  Subscribe(false);
  marksTask_.Stop();
  maskTask_.Stop();
  headTask_.Stop();
}

void UIPlayerItem::Subscribe(bool on) {
  // A repeated call changes nothing, so InitView adds one listener and OnDestroy followed by the
  // destructor removes it once.
  if (on == subscribed_) return;
  subscribed_ = on;
  auto select = GameAction<bool>::Bind(this, &UIPlayerItem::OnActionOnSelectPlayer);
  if (on)
    EventManager::ActionOnSelectPlayer.Add(select);
  else
    EventManager::ActionOnSelectPlayer.Remove(select);
}

// The player's own card: the round's room says who the player is.
bool UIPlayerItem::IsPlayerCard(int actorId) const {
  // Without a controller the id is compared with the fixed player id instead.
  return screen_ ? screen_->IsPlayer(actorId) : actorId == PlayerInfo::kPlayerId;
}

void UIPlayerItem::RefreshPlayer(const std::shared_ptr<::ActorBattleData>& actor) {
  actor_ = actor;
  if (!actor) return;
  if (picBg) picBg->color = IsPlayerCard(actor->ID()) ? SelfColor : OtherColor;
  GameTool::SetText(lblScore, std::to_string(actor->ScoreTotal()));
  GameTool::SetText(lblName, actor->ActorInfo ? actor->ActorInfo->Name : "");
  if (groupMask) groupMask->SetActive(false);
  maskTask_.Stop();
  // Stopped even when the new actor has no ActorInfo, so an earlier load cannot put the previous
  // head on this card.
  headTask_.Stop();
  if (picIcon && actor->ActorInfo)
    headTask_ = routines_.Start(ResourcesManager::LoadPlayerIcon(picIcon, actor->ActorInfo->Icon, ClassName),
                                "UIPlayerItem: the player's head");
  BattleManager* battle = screen_ ? screen_->Battle() : nullptr;
  // Ids and totals are copied out, so the routine holds no pointer to a level item while it waits.
  std::vector<std::pair<int, int>> pictures;  // (level id, items to find)
  if (battle && battle->LevelManager)
    for (const auto& picture : battle->LevelManager->ListLevelItem)
      if (picture) pictures.emplace_back(picture->ItemId, picture->FindTotal);
  marksTask_.Stop();
  marksTask_ = routines_.Start(YieldRefreshMarks(std::move(pictures)), "UIPlayerItem::YieldRefreshMarks");
}

platform::Task<void> UIPlayerItem::YieldRefreshMarks(std::vector<std::pair<int, int>> pictures) {
  platform::Ref<UIPlayerItem> self = this;
  // Rows are reused: with three from an earlier round and two pictures now, the third stays
  // hidden.
  for (auto& group : listMakrGroup)
    if (group) group->GetNode()->SetActive(false);
  if (!co_await ItemList::Grow(groupFindMark, listMakrGroup, pictures.size(), ClassName) || !self) co_return;
  for (std::size_t i = 0; i < std::min(pictures.size(), listMakrGroup.size()); ++i) {
    UIMarkGroup* group = listMakrGroup[i].Get();
    ::ActorBattleData* actor = ActorBattleData();
    // Looked up on each pass, since the actor may be released while the previous row was filling.
    if (group == nullptr || actor == nullptr) co_return;
    group->GetNode()->SetActive(true);
    co_await group->RefreshMark(actor, pictures[i].first, pictures[i].second);
    if (!self) co_return;
  }
}

void UIPlayerItem::SetActive(bool isActive) {
  if (!isActive) {
    // From here RefreshRank and the target button find no actor and return early.
    actor_.reset();
    marksTask_.Stop();
    maskTask_.Stop();
  }
  GetNode()->SetActive(isActive);
}

void UIPlayerItem::RefreshRank() {
  ::ActorBattleData* actor = ActorBattleData();
  if (actor == nullptr) return;
  GameTool::SetText(lblRank, std::to_string(actor->Rank));
  GameTool::SetText(lblScore, std::to_string(actor->ScoreTotal()));
}

void UIPlayerItem::ShowMask(int seconds) {
  maskTIme = seconds;
  if (groupMask) groupMask->SetActive(true);
  // Two countdowns would both take seconds off the shared maskTIme, so the old one ends first.
  maskTask_.Stop();
  maskTask_ = routines_.Start(YieldMask(), "UIPlayerItem::YieldMask");
}

platform::Task<void> UIPlayerItem::YieldMask() {
  // Zero or a negative count skips the loop, leaves the label as it was and hides the mask.
  while (maskTIme > 0) {
    GameTool::SetText(lblMaskTime, std::to_string(maskTIme));
    co_await GameConfig::WaitForSecondsByOne();
    --maskTIme;
  }
  if (groupMask) groupMask->SetActive(false);
}

void UIPlayerItem::OnBtnUseItem() {
  ::ActorBattleData* actor = ActorBattleData();
  if (!isCanSelect || actor == nullptr) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // The id is read before listeners run and the actor is not touched afterwards; isCanSelect
  // changes only through OnActionOnSelectPlayer.
  game->InvokeOnSelectPlayerResult(true, actor->ID());
  game->InvokeOnSelectPlayer(false);
}
