/*
 * Shows the player's standing and builds the reward list under it. Open fills the header at once
 * and picks the best row reached, then starts YieldList, which waits for the row prefab, fills a
 * row per table entry and scrolls by that same best row. Rows stay in listItem for the next
 * opening.
 */
#include "meta/rank/UIRankRewardView.h"

#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "meta/rank/UIRankItem.h"
#include "meta/rank/UIRankRewardItem.h"
#include "meta/rank/UIRankView.h"
#include "platform/core/Log.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SegmentDataModule.h"
#include "ui/UIManager.h"

std::string UIRankRewardView::NextRewardText(const RankRewardDataItem* best) {
  auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
  auto segments = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>();
  if (!rewards || !segments || rewards->listData.empty()) return {};
  auto segmentName = [&](const RankRewardDataItem& row) {
    auto segment = segments->GetData(row.DataTemp->Segment);
    return segment ? segment->DataTemp->Name.str() : std::string();
  };
  if (!best) return segmentName(*rewards->listData.front());
  if (best->DataTemp->ID == RankRewardDataModule::MaxRewardId) return "已是最高奖励";
  // Relies on consecutive IDs: after row 3 comes row 4. If no such row exists, the player counts
  // as being at the top.
  auto next = rewards->GetData(best->DataTemp->ID + 1);
  return next ? segmentName(*next) : "已是最高奖励";
}

void UIRankRewardView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UIRankRewardView>(); });
}

void UIRankRewardView::Open(const UIValues& /*values*/) {
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
  // Cleared first, so a player without segment data doesn't keep the row of an earlier opening. It
  // must be settled before YieldList starts, which scrolls by it.
  rankRewardDataItem = nullptr;
  if (player && player->SegmentData) {
    UIRankItem::ShowAtlasSprite(picSegmentIcon, GameConfig::AtlasPublic, player->SegmentData->DataTemp->Icon.str());
    if (rewards) rankRewardDataItem = rewards->GerBestRankReward(player->SegmentData->DataTemp->ID);
  }
  if (lblScoreValue && player) lblScoreValue->SetText(std::to_string(player->CumulativeScore));
  if (lblNextRewardRankValue) lblNextRewardRankValue->SetText(NextRewardText(rankRewardDataItem.get()));
  routines_.Start(YieldList(), "UIRankRewardView::YieldList");
}

platform::Task<void> UIRankRewardView::YieldList() {
  platform::Ref<UIRankRewardView> self = this;
  auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
  if (!rewards || !content) co_return;
  // Hidden before the wait, so rows from an earlier opening don't show old claim states meanwhile.
  for (auto& item : listItem)
    if (item) item->GetNode()->SetActive(false);
  PrefabRef prefab = co_await ResourcesManager::GetViewTran(UIRankRewardItem::ClassName, false);
  // The view may have been destroyed during the wait; no member may be touched before this test.
  if (!self) co_return;
  size_t index = 0;
  for (const auto& row : rewards->listData) {
    UIRankRewardItem* item = ResourcesManager::ReuseItem(listItem, index++, prefab, content);
    if (!item) {
      platform::Log::Error("UIRankRewardView: the row template has no UIRankRewardItem");
      co_return;
    }
    item->Refresh(row);
  }
  if (rankRewardDataItem) {
    platform::Vec2 at = content->Transform().AnchoredPosition();
    // IDs count from 1 here: row 1 gives 0, row 4 gives 4 * 135 - 135 = 405, which moves three
    // rows past the top.
    content->Transform().SetAnchoredPosition({at.x, rankRewardDataItem->DataTemp->ID * kRowHeight - kRowHeight});
  }
}
