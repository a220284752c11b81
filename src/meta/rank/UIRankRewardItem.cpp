/*
 * Turns one reward table row into a badge, a points threshold, up to two rewards and a claim
 * state. Awake has to bind the widgets before Refresh can write to them. The button leads to
 * OnReward, which claims through the rank controller and then runs Refresh on the same row, so
 * button, mark and greying are worked out in a single place.
 */
#include "meta/rank/UIRankRewardItem.h"

#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "meta/rank/RankController.h"
#include "meta/rank/UIRankItem.h"
#include "meta/rank/UIRankView.h"
#include "platform/scene/Node.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/ChildBinder.h"

void UIRankRewardItem::Awake() {
  const ObjectDictionary objects = ChildBinder::Collect(*GetNode());
  picSegmentIcon = ChildBinder::Find<platform::Image>(objects, "picSegmentIcon");
  lblScore = ChildBinder::Find<platform::Text>(objects, "lblScore");
  btnReward = ChildBinder::Find<platform::Button>(objects, "btnReward");
  received = ChildBinder::Find<platform::Node>(objects, "received");
  for (size_t i = 0; i < rewardSlots.size(); ++i) {
    // The node names count from 1: slot 0 is RewardItem1, slot 1 is RewardItem2.
    platform::Node* slot = ChildBinder::Find<platform::Node>(objects, "RewardItem" + std::to_string(i + 1));
    rewardSlots[i].node = slot;
    if (!slot) continue;
    // Both slots use the same child names, so each is searched within its own subtree.
    const ObjectDictionary parts = ChildBinder::Collect(*slot);
    rewardSlots[i].picRewardIcon = ChildBinder::Find<platform::Image>(parts, "picRewardIcon");
    rewardSlots[i].lblRewardNum = ChildBinder::Find<platform::Text>(parts, "lblRewardNum");
  }
  GameTool::SetBtnFunc(btnReward, [this] { OnReward(); });
}

void UIRankRewardItem::Refresh(std::shared_ptr<RankRewardDataItem> row) {
  _rankRewardDataItem = std::move(row);
  if (!_rankRewardDataItem) return;
  auto& registry = DataModuleManger::getInstance();
  auto segments = registry.GetDataModule<SegmentDataModule>();
  auto items = registry.GetDataModule<ItemDataModule>();
  _segmentDataItem = segments ? segments->GetData(_rankRewardDataItem->DataTemp->Segment) : nullptr;

  size_t slot = 0;
  for (const auto& [itemId, count] : _rankRewardDataItem->DicReward) {
    if (slot >= rewardSlots.size()) break;
    RewardSlot& parts = rewardSlots[slot++];
    if (parts.node) parts.node->SetActive(true);
    if (auto item = items ? items->GetData(itemId) : nullptr)
      UIRankItem::ShowAtlasSprite(parts.picRewardIcon, GameConfig::AtlasGameItem, item->DataTemp->ItemIcon.str());
    if (parts.lblRewardNum) parts.lblRewardNum->SetText("X" + std::to_string(count));
  }
  // slot now equals the number of rewards shown. With one reward it is 1, and the second node is
  // hidden, which matters when the row is filled again.
  for (; slot < rewardSlots.size(); ++slot)
    if (rewardSlots[slot].node) rewardSlots[slot].node->SetActive(false);

  if (_segmentDataItem) {
    if (lblScore) lblScore->SetText(std::to_string(_segmentDataItem->DataTemp->ScoreMin));
    UIRankItem::ShowAtlasSprite(picSegmentIcon, GameConfig::AtlasPublic, _segmentDataItem->DataTemp->Icon.str());
  }
  RankController* rank = UIRankView::Hooks.GetRankController ? UIRankView::Hooks.GetRankController() : nullptr;
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  const bool isReceived = rank && rank->IsReceived(_rankRewardDataItem->DataTemp->ID);
  const int segment = player && player->SegmentData ? player->SegmentData->DataTemp->Segment : 0;
  // A player in segment 3 gets the button on unclaimed rows of segments 1 to 3, not on 4. Without
  // a player or segment data the comparison uses 0.
  if (btnReward) btnReward->GetNode()->SetActive(!isReceived && segment >= _rankRewardDataItem->DataTemp->Segment);
  if (received) received->SetActive(isReceived);
  // Written for both states, so a row that is filled again loses its old greying.
  for (RewardSlot& parts : rewardSlots)
    if (parts.picRewardIcon) parts.picRewardIcon->SetMaterialFloat("_Value", isReceived ? 1.f : 0.f);
}

void UIRankRewardItem::OnReward() {
  RankController* rank = UIRankView::Hooks.GetRankController ? UIRankView::Hooks.GetRankController() : nullptr;
  if (!rank || !_rankRewardDataItem) return;
  // Redrawn only after a successful claim. Refresh takes the pointer by value, so passing the
  // member it then assigns to is fine.
  if (rank->ClaimReward(*_rankRewardDataItem)) Refresh(_rankRewardDataItem);
}
