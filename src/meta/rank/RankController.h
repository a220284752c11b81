// RankController: the season of the ranking and its rewards. The season comes
// from the CompetitionSeason table and the game clock; its countdown runs
// every second and moves on to the next season when it runs out. A new
// season (the first one seen counts as new) puts the player's points back to
// 0 and draws a fresh simulated ranking. Each segment's reward is claimed
// once per season, and only with the network. The season follows the game's
// reward time, which never goes back, and never returns to an earlier season.
//
//   RankController* rank = controllers.GetController<RankController>();
//   rank->SetContext(context);            // network, game clock, profile, routines
//   rank->StartTime();                    // after every offline check
//   if (!rank->IsReceived(row->DataTemp->ID)) rank->ClaimReward(*row);
//
// Saved under "RankController": LastCompetitionSeasonId, LastRank and
// dicReceived (season id -> claimed reward ids).
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/core/DateTime.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "platform/core/Math.h"
#include "tables/modules/CompetitionSeasonDataModule.h"
#include "tables/modules/RankRewardDataModule.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PlayerInfo;
class UIRankView;

class RankController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"RankController"};

  // What the season needs of the game.
  struct Context {
    // GameManager.NetAvailable.
    std::function<bool()> NetAvailable;
    // GameManager.RewardTime: the game clock, never behind the latest time seen.
    std::function<platform::DateTime()> Now;
    std::function<PlayerInfo*()> Player;
    // The box of a claim without network; empty: PopupBoxManager.
    std::function<void()> ShowNoNetworkBox;
    // The runner of the controller's routines; nullptr: the running engine's.
    platform::RoutineRunner* runner = nullptr;
  };

  RankController() = default;
  ~RankController() override;

  void SetContext(Context context);

  void StartTime();
  void GetCompetitionSeason();
  void ClearLastCompetitionSeason();
  // A stored season or claim the tables do not have, or a place beyond the
  // ranking: defaults (claims of real seasons are never dropped).
  std::string MendRestored() override;
  bool IsReceived(int id) const;
  void SendReward(const RankRewardDataItem& rankRewardDataItem);
  // The claim button: with the network the reward is paid (true); without,
  // the no-network box is shown and nothing is paid.
  bool ClaimReward(const RankRewardDataItem& rankRewardDataItem);
  void OnActionOnHaveNetChange(bool isHaveNet);
  // Whether a reward of the player's segment (or below) is still to be claimed this season.
  bool HasRewardWaiting() const;

  void SetView(UIRankView* view);
  void SetMyRankPos(platform::Vec3 pos);
  void RefreshMatchingCD();

  platform::Ref<UIRankView> _view;
  int RefreshRewardTime = 0;
  int LastCompetitionSeasonId = 0;
  std::shared_ptr<CompetitionSeasonDataItem> CurCompetitionSeasonDataItem;
  tsl::ordered_map<int, std::vector<int>> dicReceived;
  int LastRank = 0;
  platform::TaskHandle startTimer;

  GAME_JSON_MEMBERS(RankController, LastCompetitionSeasonId, LastRank, dicReceived)

 private:
  platform::Task<void> YieldTimer();
  bool HasNet() const;
  UIRankView* ActiveView() const;

  Context context_;
  // The season table's row of `seasonId`, or nullptr.
  static CompetitionSeasonDataModule::ItemPtr SeasonRow(int seasonId);
  bool subscribed_ = false;
  // On the context's runner (made again by SetContext); the last member: stopped first.
  std::optional<platform::RoutineScope> routines{std::in_place};
};
