/*
 * Finds the current season, counts it down and records which rewards were claimed in it. StartTime
 * subscribes to network changes and calls GetCompetitionSeason, which picks the season, resets the
 * player on a change of id and starts YieldTimer. That routine calls GetCompetitionSeason again
 * when the time is up, so the two keep each other going. Claims are stored by season id, which is
 * why a new season starts with none. The view is optional and is refreshed only while it is
 * active.
 */
#include "meta/rank/RankController.h"

#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/SavePoints.h"
#include "meta/rank/RankRules.h"
#include "meta/rank/UIRankView.h"
#include "platform/core/Log.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/SegmentDataModule.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

void RankController::SetContext(Context context) {
  context_ = std::move(context);
  // Destroying the old scope ends its routines, a running countdown included, before a scope on
  // the new runner is made. GetCompetitionSeason starts the next countdown.
  routines.reset();
  if (context_.runner) {
    routines.emplace(*context_.runner);
  } else {
    routines.emplace();
  }
}

RankController::~RankController() {
  // The event is static and outlives this object, so a subscription left behind would call into a
  // destroyed controller.
  if (subscribed_)
    EventManager::ActionOnHaveNetChange.Remove(
        GameAction<bool>::Bind(this, &RankController::OnActionOnHaveNetChange));
}

bool RankController::HasNet() const {
  // A context without this function counts as having no network, so before SetContext no season is
  // looked up and no reward is paid.
  return context_.NetAvailable && context_.NetAvailable();
}

// A view that is gone or hidden gives nullptr, so callers can skip the refresh.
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

// Without network, or without a fitting row, it returns before changing anything: the season, its
// countdown and the saved id stay as they were.
void RankController::GetCompetitionSeason() {
  if (!HasNet()) return;
  auto seasons = DataModuleManger::getInstance().GetDataModule<CompetitionSeasonDataModule>();
  const platform::DateTime now = context_.Now ? context_.Now() : platform::DateTime::Now();
  auto season = seasons ? seasons->GetLastTime(now) : nullptr;
  if (!season) {
    platform::Log::Error("RankController: no season of the CompetitionSeason table ends after {}; no season",
                         now.ToGeneralString());
    return;
  }
  // A clock behind the season last seen never goes back to an earlier one:
  // its points are not reset and its rewards are not offered again.
  if (auto last = SeasonRow(LastCompetitionSeasonId); last && last->DateTime > season->DateTime) {
    platform::Log::Warning("RankController: the clock ({}) is before season {}; it stays the season",
                           now.ToGeneralString(), LastCompetitionSeasonId);
    season = last;
  }
  CurCompetitionSeasonDataItem = season;
  const int id = season->DataTemp->ID;
  // Compared before the id is overwritten. A fresh save holds 0, so its first season takes the
  // reset too.
  if (LastCompetitionSeasonId != id) ClearLastCompetitionSeason();
  LastCompetitionSeasonId = id;
  RefreshRewardTime = RankRules::SecondsLeft(now, season->DateTime);
  // YieldTimer can itself lead here at the end of a season. The old routine must be stopped, since
  // two of them would take two seconds off RefreshRewardTime each second.
  startTimer.Stop();
  startTimer = routines->Start(YieldTimer(), "RankController::YieldTimer");
}

CompetitionSeasonDataModule::ItemPtr RankController::SeasonRow(int seasonId) {
  auto seasons = DataModuleManger::getInstance().GetDataModule<CompetitionSeasonDataModule>();
  // Id 0 stands for no season and is answered without a search.
  if (!seasons || seasonId == 0) return nullptr;
  for (const auto& row : seasons->GetDataAll())
    if (row->DataTemp->ID == seasonId) return row;
  return nullptr;
}

std::string RankController::MendRestored() {
  std::string mended;
  // Joins the notes with commas; an empty result means nothing had to be mended.
  auto note = [&mended](const std::string& what) { mended += (mended.empty() ? "" : ", ") + what; };
  // Season ids come from the season table (0: none seen yet), reward ids from
  // the reward table, and a place from the ranking (0 before the first).
  if (LastCompetitionSeasonId != 0 && !SeasonRow(LastCompetitionSeasonId)) {
    note(fmt::format("season {} is no season, read as none", LastCompetitionSeasonId));
    LastCompetitionSeasonId = 0;
  }
  auto ranks = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  // The player is one place more than the table's rows: with 99 rows, 100 is the last valid place
  // and 101 is read as 0. Without the table only negative places are rejected.
  const int places = ranks ? static_cast<int>(ranks->GetDataAll().size()) + 1 : 0;
  if (LastRank < 0 || (ranks && LastRank > places)) {
    note(fmt::format("a place of {}, read as 0", LastRank));
    LastRank = 0;
  }
  auto rewards = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>();
  for (auto it = dicReceived.begin(); it != dicReceived.end();) {
    if (!SeasonRow(it->first)) {
      // Claims are kept for good: only ids of no season are dropped.
      note(fmt::format("claims of season {}, which is no season, dropped", it->first));
      // erase returns the next entry, so the loop must not advance again.
      it = dicReceived.erase(it);
      continue;
    }
    // The map's iterators give only const access to the value through it->second; value() is the
    // way to change it in place.
    std::vector<int>& claimed = it.value();
    const size_t before = claimed.size();
    // Without the reward table no id can be checked, so all are kept.
    std::erase_if(claimed, [&](int id) { return rewards && !rewards->GetData(id); });
    if (claimed.size() != before)
      note(fmt::format("{} claims of season {} that are no rewards, dropped", before - claimed.size(), it->first));
    ++it;
  }
  return mended;
}

platform::Task<void> RankController::YieldTimer() {
  while (true) {
    co_await GameConfig::WaitForSecondsByOne();
    // Counts routine steps, not clock time; GetCompetitionSeason sets the value afresh from the
    // clock. While no season can be fetched it runs on below 0, which keeps the retry condition
    // true.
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
  // The order matters: the score is reset first, the ranking is then drawn and sorted in from that
  // score, the player's rank is read after that, and the view comes last so that it shows the
  // finished state.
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

bool RankController::IsReceived(int id) const {
  // Without a season nothing counts as claimed.
  if (!CurCompetitionSeasonDataItem) return false;
  auto season = dicReceived.find(CurCompetitionSeasonDataItem->DataTemp->ID);
  return season != dicReceived.end() &&
         std::find(season->second.begin(), season->second.end(), id) != season->second.end();
}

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
  // Recorded before paying, so code reached from AddResList already sees the reward as claimed.
  // The save follows both, so claim and payment are stored together. The index creates the
  // season's list on its first claim.
  dicReceived[CurCompetitionSeasonDataItem->DataTemp->ID].push_back(id);
  if (PlayerInfo* player = context_.Player ? context_.Player() : nullptr)
    player->AddResList(rankRewardDataItem.DicReward, true);
  SavePoints::SavePoint("a season reward");
}

bool RankController::ClaimReward(const RankRewardDataItem& rankRewardDataItem) {
  if (!HasNet()) {
    if (context_.ShowNoNetworkBox) context_.ShowNoNetworkBox();
    return false;
  }
  SendReward(rankRewardDataItem);
  // Also true for a reward claimed earlier this season, which SendReward does not pay again; false
  // when there is no season.
  return IsReceived(rankRewardDataItem.DataTemp->ID);
}

void RankController::SetView(UIRankView* view) {
  // Held as a Ref, which ActiveView checks at each use, so the view need not sign off here.
  _view = view;
}

void RankController::SetMyRankPos(platform::Vec3 pos) {
  if (UIRankView* view = ActiveView()) view->SetMyRankPos(pos);
}

void RankController::RefreshMatchingCD() {
  if (UIRankView* view = ActiveView()) view->RefreshMatchingCD();
}
