/*
 * Follows the current competition season, counts down to its end and records which rank rewards
 * were claimed in it. StartTime chooses the season and starts a routine that ticks once a second
 * and asks for the next season when the count runs out; a changed season id resets the player's
 * points. Choosing a season and claiming through ClaimReward both need the network. The view is
 * optional and is refreshed only while its node is active.
 */
#include "meta/RankController.h"

#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "meta/RankRules.h"
#include "meta/UIRankView.h"
#include "platform/core/Log.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/SegmentDataModule.h"

#include <algorithm>

RankController::~RankController() {
  // The timer routine and the event subscription both call into this object, so both must end
  // before it goes.
  startTimer.Stop();
  if (subscribed_)
    EventManager::ActionOnHaveNetChange.Remove(
        GameAction<bool>::Bind(this, &RankController::OnActionOnHaveNetChange));
}

bool RankController::HasNet() const {
  return context_.NetAvailable && context_.NetAvailable();
}

// A view that exists but is inactive counts as none, so callers need a single null test.
UIRankView* RankController::ActiveView() const {
  UIRankView* view = _view.Get();
  return view && view->GetNode()->ActiveInHierarchy() ? view : nullptr;
}

void RankController::StartTime() {
  // Called after every offline check: one subscription however often.
  if (!subscribed_) {
    EventManager::ActionOnHaveNetChange.Add(
        GameAction<bool>::Bind(this, &RankController::OnActionOnHaveNetChange));
    subscribed_ = true;
  }
  GetCompetitionSeason();
}

void RankController::OnActionOnHaveNetChange(bool isHaveNet) {
  // A season that could not be determined without the network is found now.
  if (isHaveNet && (!CurCompetitionSeasonDataItem || RefreshRewardTime <= 0)) GetCompetitionSeason();
}

void RankController::GetCompetitionSeason() {
  // Offline the known season and its count stay as they are; the network event or the running
  // timer asks again.
  if (!HasNet()) return;
  auto seasons = DataModuleManger::getInstance().GetDataModule<CompetitionSeasonDataModule>();
  const platform::DateTime now = context_.Now ? context_.Now() : platform::DateTime::Now();
  auto season = seasons ? seasons->GetLastTime(now) : nullptr;
  if (!season) {
    platform::Log::Error("RankController: no season of the CompetitionSeason table ends after {}; no season",
                         now.ToGeneralString());
    return;
  }
  CurCompetitionSeasonDataItem = season;
  const int id = season->DataTemp->ID;
  // Compared before the new id is stored: with 3 stored and season 4 found, the points are reset,
  // while finding 4 again leaves them alone.
  if (LastCompetitionSeasonId != id) ClearLastCompetitionSeason();
  LastCompetitionSeasonId = id;
  RefreshRewardTime = RankRules::SecondsLeft(now, season->DateTime);
  // The old countdown ends before a new one starts; two running together would take two off the
  // count each second.
  startTimer.Stop();
  if (context_.runner) startTimer = context_.runner->Start(YieldTimer());
}

platform::Task<void> RankController::YieldTimer() {
  while (true) {
    co_await GameConfig::WaitForSecondsByOne();
    // When no season can be taken the count runs on below zero (0, -1, -2), which is why the test
    // below is <= 0 and not == 0.
    --RefreshRewardTime;
    if (UIRankView* view = ActiveView()) view->RefreshRewardTime();
    // At the end the next season is taken; without the network it is tried again every second.
    if (RefreshRewardTime <= 0) GetCompetitionSeason();
  }
}

void RankController::ClearLastCompetitionSeason() {
  PlayerInfo* player = context_.Player ? context_.Player() : nullptr;
  if (!player) {
    platform::Log::Warning("RankController: a new season without a profile; nothing is reset");
    return;
  }
  platform::Log::Info("RankController: a new season; the points start again from 0");
  // The score is reset first because both ranking calls pass CumulativeScore on. The view is
  // redrawn last, when the profile and the ranking have been updated.
  player->InitCumulativeScore();
  if (auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>()) {
    ranking->InitRankData(player->ID, player->CumulativeScore);
    ranking->OnRank(player->ID, player->CumulativeScore);
  }
  player->RefreshRank();
  if (UIRankView* view = ActiveView()) {
    view->RefeshSelfRank();
    view->RefreshList();
  }
}

// Claims are filed under the season's id, so a new season begins with none and earlier lists need
// no clearing. Without a season the answer is false.
bool RankController::IsReceived(int id) const {
  if (!CurCompetitionSeasonDataItem) return false;
  auto season = dicReceived.find(CurCompetitionSeasonDataItem->DataTemp->ID);
  return season != dicReceived.end() &&
         std::find(season->second.begin(), season->second.end(), id) != season->second.end();
}

// Looks only at the rewards of the segment the player is in now, and one unclaimed row is enough.
// A missing profile, segment or reward table gives false.
bool RankController::HasRewardWaiting() const {
  PlayerInfo* player = context_.Player ? context_.Player() : nullptr;
  auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
  if (!player || !player->SegmentData || !rewards) return false;
  for (const auto& row : rewards->GetRankRewardList(player->SegmentData->DataTemp->Segment))
    if (!IsReceived(row->DataTemp->ID)) return true;
  return false;
}

void RankController::SendReward(const RankRewardDataItem& rankRewardDataItem) {
  if (!CurCompetitionSeasonDataItem) return;
  const int id = rankRewardDataItem.DataTemp->ID;
  if (IsReceived(id)) {
    platform::Log::Warning("RankController: reward {} is claimed already this season; not paid twice", id);
    return;
  }
  // The claim is entered before the payment, so whatever asks IsReceived while the resources are
  // being added already finds it claimed. The first claim of a season creates its list.
  dicReceived[CurCompetitionSeasonDataItem->DataTemp->ID].push_back(id);
  if (PlayerInfo* player = context_.Player ? context_.Player() : nullptr)
    player->AddResList(rankRewardDataItem.DicReward, true);
}

bool RankController::ClaimReward(const RankRewardDataItem& rankRewardDataItem) {
  if (!HasNet()) {
    if (context_.ShowNoNetworkBox) context_.ShowNoNetworkBox();
    return false;
  }
  SendReward(rankRewardDataItem);
  // Reports the claim's state, not whether this call paid: a reward claimed earlier in the season
  // gives true again without a second payment, and with no season the result is false.
  return IsReceived(rankRewardDataItem.DataTemp->ID);
}

void RankController::SetView(UIRankView* view) {
  _view = view;
}

// A position that arrives while no view is active is dropped, not kept for the next opening.
void RankController::SetMyRankPos(platform::Vec3 pos) {
  if (UIRankView* view = ActiveView()) view->SetMyRankPos(pos);
}

void RankController::RefreshMatchingCD() {
  if (UIRankView* view = ActiveView()) view->RefreshMatchingCD();
}
