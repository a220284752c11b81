// SevenDayController: the seven-day sign-in. A player who starts the game on
// seven different days gets the seven rewards of the Sign table, one a day of
// play; a day skipped is not lost, and a day left unclaimed waits. A day is a
// calendar day later than the last start's (5 March and 5 April are two), and
// the time is the game's reward time, which never goes back (RewardClock): a
// clock moved back counts no day and leaves the last start where it was.
//
//   auto* sevenDay = registry.GetController<SevenDayController>();
//   sevenDay->CountDay(game->RewardTime());  // at start: 1 on the first start, +1 on a new day, 7 at most
//   if (sevenDay->CheckCanGet()) ...         // something waits: the view opens by itself
//   sevenDay->Claim(1);                      // pays day 1 with its tip; false when it cannot be claimed
//
// Anlyze() is the start's routine: once the boot is over and the game clock
// is known it counts the day and, when a reward waits, opens UISevenDayView
// (while a game is being played it waits for the main view first).
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/engine/RoutineScope.h"
#include "platform/json/JsonMembers.h"
#include "platform/routine/Task.h"
#include "tables/rows/Sign_Item.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DateTime;
}

class SevenDayController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"SevenDayController"};
  static constexpr int kDays = 7;
  using Rows = std::vector<std::shared_ptr<Sign_Item>>;

  // The Sign table's rows, in table order.
  SevenDayController();
  explicit SevenDayController(Rows rows);

  // The registry's instance, or nullptr before the registry exists.
  static SevenDayController* Current();

  // Counts the start at `now` and rebuilds listSevenDayCanGet (see the top).
  void CountDay(const platform::DateTime& now);
  // A restored count beyond 7 or below the days claimed, claimed ids that are
  // no days, a negative gift count or an impossible last start: defaults.
  std::string MendRestored() override;
  platform::Task<void> Anlyze();
  // Starts Anlyze on the controller's own routines (the boot does not wait for it).
  void StartAnlyze();
  // From the start of Anlyze until its view has closed again.
  bool IsShowing() const;

  bool CheckCanGet() const;
  bool CanGet(int signId) const;
  bool IsGet(int signId) const;
  // Pays the day's reward with its tip and marks it claimed; false (nothing
  // paid) when the day cannot be claimed now.
  bool Claim(int signId);

  int GetNumGift() const { return numGift; }
  void AddNumGift() { ++numGift; }
  void ResetNumGift() { numGift = 0; }

  const Rows& SignRows() const { return rows; }
  int NumSevenDay() const { return numSevenDay; }
  const std::string& LastStartGameTime() const { return lastStartGameTime; }

  std::vector<int> listSevenDayGet;
  std::vector<int> listSevenDayCanGet;

 private:
  platform::Task<void> YieldAnlyze();

  Rows rows;
  std::string lastStartGameTime;
  int numSevenDay = 0;
  int numGift = 0;
  bool analyzing = false;
  platform::RoutineScope routines;  // the last member: stopped first

 public:
  GAME_JSON_MEMBERS(SevenDayController, listSevenDayGet, lastStartGameTime, numSevenDay, numGift)
};
