/*
 * Runs the versus page. InitView wires the buttons, the list's fill callback and the controller;
 * Refresh then decides from the network state what is shown and fills it. Two things compete for
 * the player's own line: positions reported as the list scrolls, and the glide after a change of
 * place. isRefreshList and isTweenMove settle it: while either is set, a reported position is just
 * stored in selfRankPos, and the line is left alone.
 */
#include "meta/rank/UIRankView.h"

#include "foundation/EventManager.h"
#include "foundation/GameClock.h"
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "meta/rank/RankController.h"
#include "meta/rank/RankRules.h"
#include "meta/rank/UIRankItem.h"
#include "meta/rank/UIRankRewardView.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/ui/NodeTweens.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SegmentDataModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"
#include "versus/MatchingManager.h"
#include "versus/VersusStages.h"

#include <cmath>

namespace {

constexpr const char* kHeadFolder = "PlayerIcon/";

// These two accept null, so callers needn't test each widget.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

UIRankView::UIRankView() {
  Bind(btnRule, "btnRule");
  Bind(lblDes, "lblDes");
  Bind(picRewardIcon, "picRewardIcon");
  Bind(lblRefreshRewardTime, "lblRefreshRewardTime");
  Bind(listRank, "listRank");
  Bind(rankSelf, "rankSelf");
  Bind(btnStart, "btnStart");
  Bind(groupMatching, "groupMatching");
  Bind(picMatchingIcon, "picMatchingIcon");
  Bind(lblStartMatchingText, "lblStartMatchingText");
  Bind(btnReward, "btnReward");
  Bind(picSelfRankBg, "picSelfRankBg");
  Bind(picSelfRankHead, "picSelfRankHead");
  Bind(lblSelfRankName, "lblSelfRankName");
  Bind(lblSelfScore, "lblSelfScore");
  Bind(lblSelfRank, "lblSelfRank");
  Bind(picSelfSegmentIcon, "picSelfSegmentIcon");
  Bind(picRankDragMask, "picRankDragMask");
  Bind(lblMatchDuration, "lblMatchDuration");
  Bind(groupInfo, "groupInfo");
  Bind(groupNet, "groupNet");
}

void UIRankView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnRule, [this] {
    PopupBoxData box;
    box.title = "赛季规则";
    // Without a controller the time is 0, for which RuleText leaves out the remaining time.
    box.info = RankRules::RuleText(_rankController ? _rankController->RefreshRewardTime : 0);
    if (picRewardIcon) box.icon = picRewardIcon->GetSprite();
    PopupBoxManager::Show(std::move(box));
  });
  GameTool::SetBtnFunc(btnStart, [this] {
    if (MatchingManager* matching = VersusStages::GetMatchingManager()) matching->StartMatching();
    // Reads the state back from the manager, so the indicator follows IsMatching and not the press
    // itself.
    ChangeMatchState();
  });
  GameTool::SetBtnFunc(btnReward, [this] {
    routines_.Start(
        []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIRankRewardView>(); }(), "UIRankView: open UIRankRewardView");
  });
  if (listRank) listRank->onFillCell = [this](platform::Node& cell, int index) { FillCell(cell, index); };
  _rankController = Hooks.GetRankController ? Hooks.GetRankController() : nullptr;
  if (_rankController) _rankController->SetView(this);
}

bool UIRankView::HasNet() const {
  // An unset hook counts as no network.
  return Hooks.NetAvailable && Hooks.NetAvailable();
}

void UIRankView::OnActive() {
  // The flag is ignored because Refresh asks HasNet itself. The action is kept in a member so that
  // OnDisActive can remove the same one.
  onNet_ = [this](bool) { Refresh(); };
  EventManager::ActionOnHaveNetChange.Add(onNet_);
}

void UIRankView::OnDisActive() {
  EventManager::ActionOnHaveNetChange.Remove(onNet_);
  // The tween runs in the engine's tween system, not in routines_, so it has to be stopped
  // separately.
  lineTween_.Kill();
}

void UIRankView::Open(const UIValues& /*values*/) {
  // The time stays fresh and the network tracked while the page is open.
  if (GameClock* clock = GameClock::Instance()) clock->StartGetSeverTime();
  Refresh();
}

void UIRankView::Close() {
  if (GameClock* clock = GameClock::Instance()) clock->EndGetSeverTime();
}

// Has three outcomes. If the clock reports IsLoginNotNetWork, the list, start button and own line
// are hidden, whatever HasNet says. If just the network is missing, the notice appears and the
// button greys, while the list keeps its last content. Otherwise everything is shown and filled
// anew.
void UIRankView::Refresh() {
  const bool net = HasNet();
  MatchingManager* matching = VersusStages::GetMatchingManager();
  SetShown(groupNet, !net);
  if (btnStart) {
    btnStart->SetInteractable(net);
    if (auto* picture = btnStart->GetNode()->GetComponent<platform::Image>())
      picture->SetMaterialFloat("_Value", net ? 0.f : 1.f);
  }
  SetShown(groupMatching, net && matching && matching->IsMatching());
  if (GameClock* clock = GameClock::Instance(); clock && clock->IsLoginNotNetWork()) {
    if (listRank) listRank->GetNode()->SetActive(false);
    if (btnStart) btnStart->GetNode()->SetActive(false);
    SetShown(rankSelf, false);
    return;
  }
  if (!net) return;
  if (listRank) listRank->GetNode()->SetActive(true);
  if (btnStart) btnStart->GetNode()->SetActive(true);
  SetShown(rankSelf, true);
  RefreshInfo();
  RefreshRewardTime();
}

void UIRankView::RefreshInfo() {
  RefreshList();
  RefeshSelfRank();
  RefreshMatchingCD();
}

void UIRankView::RefreshRewardTime() {
  // A season already past its end, say at -30 seconds, is shown as 0.
  SetText(lblRefreshRewardTime,
          GameTool::TimeToString(_rankController ? std::max(_rankController->RefreshRewardTime, 0) : 0));
}

void UIRankView::RefreshMatchingCD() {
  MatchingManager* matching = VersusStages::GetMatchingManager();
  const int cd = matching ? matching->MatchingCD() : 0;
  SetText(lblStartMatchingText, cd <= 0 ? "开始匹配" : GameTool::TimeToString(cd));
}

void UIRankView::ChangeMatchState() {
  MatchingManager* matching = VersusStages::GetMatchingManager();
  SetShown(groupMatching, matching && matching->IsMatching());
}

void UIRankView::RefreshMatchingDuration() {
  MatchingManager* matching = VersusStages::GetMatchingManager();
  SetText(lblMatchDuration, GameTool::TimeToString(matching ? matching->MatchDuration() : 0));
}

// --- the list and the own line ---

RankListGeometry UIRankView::Geometry() const {
  RankListGeometry geometry;
  if (!listRank) return geometry;
  geometry.cellSize = listRank->cellSize;
  geometry.spacing = listRank->spacing;
  geometry.paddingStart = listRank->paddingStart;
  // Measured at each call, so the result follows the viewport's current height.
  geometry.viewLength = listRank->GetNode()->Transform().GetRect().height;
  return geometry;
}

// Searches by ID and doesn't assume that an entry's index is its place less one. Gives -1 without
// a player or when the player is not among the entries.
int UIRankView::SelfEntryIndex() const {
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (!player) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->id == player->ID) return static_cast<int>(i);
  return -1;
}

// Replays a change of place. The list jumps to the place last shown and then scrolls to the
// current one: with LastRank 40 and RankIndex 12 it starts centred on entry 39 and travels to
// entry 11. With both equal, the jump is all that happens.
void UIRankView::RefreshList() {
  auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (!listRank || !ranking || !player || !_rankController) return;
  SetShown(picRankDragMask, false);
  // FillCell reads entries_ by index, so the new entries must be in place before the list gets its
  // count.
  entries_ = ranking->GetRankList();
  listRank->SetItemCount(static_cast<int>(entries_.size()));
  listRank->Select(0);
  // Stopped before the line is placed, or a glide still running would go on overwriting its
  // position.
  lineTween_.Kill();
  isTweenMove = false;
  MoveSelfLine(ClampPos(selfRankPos).y);
  const int lastRank = _rankController->LastRank;
  listRank->JumpToIndex(RankRules::CentreEntry(lastRank), platform::ListAlignment::Center);
  if (lastRank != player->RankIndex) {
    SetShown(picRankDragMask, true);
    // From here until the scroll ends, reported positions are stored without moving the line.
    isRefreshList = true;
    routines_.Start(YieldScrollToPlace(RankRules::CentreEntry(player->RankIndex)), "UIRankView::YieldScrollToPlace");
  }
  // Updated last, since the jump needs the old place. The next refresh at the same place then
  // doesn't scroll.
  _rankController->LastRank = player->RankIndex;
}

// Waits for the list to finish scrolling, lifts the mask, then glides the own line to the latest
// stored position. RefreshList has already checked listRank, which is used here before any test.
platform::Task<void> UIRankView::YieldScrollToPlace(int target) {
  platform::Ref<UIRankView> self = this;
  listRank->ScrollToIndex(target, RankRules::kScrollSeconds, platform::Ease::InOutQuint,
                          platform::ListAlignment::Center);
  co_await platform::NextFrame();
  while (self && self->listRank && self->listRank->IsScrolling()) co_await platform::NextFrame();
  // The page may have been destroyed during the scroll.
  if (!self) co_return;
  SetShown(picRankDragMask, false);
  if (!isRefreshList) {
    isTweenMove = false;
    co_return;
  }
  isRefreshList = false;
  const float to = ClampPos(selfRankPos).y;
  const float distance = std::abs(SelfLineY() - to);
  // Within one unit the line counts as arrived. isTweenMove stays false, so the next reported
  // position moves it directly.
  if (distance <= 1 || !rankSelf) co_return;
  isTweenMove = true;
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) co_return;
  platform::Vec2 at = rankSelf->Transform().AnchoredPosition();
  // Dividing by the speed keeps the pace constant: from -293 to 107 is 400 units, one second at a
  // speed of 400.
  lineTween_ = platform::NodeTweens::DOAnchorPos(engine->Tweens(), *rankSelf, {at.x, to}, distance / RankTweenSpeed)
                   .SetEase(RankTweenEase)
                   .OnComplete([self] {
                     // Hands the line back to the reported positions. The Ref is captured by value
                     // because the tween may finish after the page is gone.
                     if (self) self->isTweenMove = false;
                   });
}

float UIRankView::SelfLineY() const {
  return rankSelf ? rankSelf->Transform().AnchoredPosition().y : 0.f;
}

void UIRankView::MoveSelfLine(float y) {
  if (!rankSelf) return;
  platform::Vec2 at = rankSelf->Transform().AnchoredPosition();
  rankSelf->Transform().SetAnchoredPosition({at.x, y});
}

void UIRankView::SetMyRankPos(platform::Vec3 pos) {
  // Stored unclamped and clamped on use: a y of 500 puts the line at 293, a y of 100 leaves it at
  // 100.
  selfRankPos = pos;
  if (!isTweenMove && !isRefreshList) MoveSelfLine(ClampPos(selfRankPos).y);
}

void UIRankView::Update(float deltaTime) {
  UIBase::Update(deltaTime);
  // The player's cell, while the list lays it out, reports where it is.
  const int self = SelfEntryIndex();
  // Without a laid-out cell nothing is reported, so the line rests at the last position it was
  // given.
  if (!listRank || self < 0 || !listRank->CellForIndex(self)) return;
  // With the default geometry entry 11 has y = offset - 1499: centred at offset 1499, and at
  // offset 1200 it is -299, which the clamp turns into -293.
  const float y = RankRules::EntryCentreY(Geometry(), self, listRank->ScrollOffset());
  if (_rankController)
    _rankController->SetMyRankPos({0, y, 0});
  else
    SetMyRankPos({0, y, 0});
}

void UIRankView::FillCell(platform::Node& cell, int index) {
  // Keeps out an index that entries_ doesn't have.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (auto* item = cell.GetComponent<UIRankItem>()) item->Refresh(entries_[index], player ? player->ID : 0);
}

// Filled from the player's profile and not from entries_, so the line has content even when the
// player is not in the list.
void UIRankView::RefeshSelfRank() {
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (!player) return;
  StoryController::ShowSprite(routines_, picSelfRankHead, player->Icon, kHeadFolder);
  SetText(lblSelfRankName, player->Name);
  SetText(lblSelfRank, std::to_string(player->RankIndex));
  SetText(lblSelfScore, std::to_string(player->CumulativeScore));
  UIRankItem::ShowRankFrame(picSelfRankBg, player->RankIndex);
  if (picSelfSegmentIcon && player->SegmentData)
    UIRankItem::ShowAtlasSprite(picSelfSegmentIcon, GameConfig::AtlasPublic, player->SegmentData->DataTemp->Icon.str());
}
