// PowerAddController: the power clock. While the player holds fewer than 5
// points, one point comes back every 30 minutes of play and of time away; the
// seconds gathered towards the next point are saved as "powerAddTime". It also
// opens the power view, where a video gives a point and gold refills to 5.
//
//   auto* power = registry.GetController<PowerAddController>();   // its clock runs from here on
//   power->OfflineAddPower(4000);            // after the offline check: 2 points, 400 s gathered
//   int wait = power->PowerAddTime();        // seconds to the next point
//   power->ShowNoPowerTip([] { StartAgain(); });   // "您的体力不足"; runs once power was added
//
// The clock steps once a game second for as long as the controller lives
// (the registry keeps it for the whole run); without a profile it waits.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/json/JsonMembers.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"

#include <functional>
#include <memory>
#include <string>

class ItemDataModule;
class PlayerInfo;
namespace platform {
class DateTime;
}

class PowerAddController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"PowerAddController"};

  PowerAddController();

  // The registry's instance, or nullptr before the registry exists.
  static PowerAddController* Current();

  // One second of the regeneration routine (public for the routine's tests).
  void OnSecond();
  void OfflineAddPower(int seconds);
  // A restored count outside 0 ... 3599 (what a second's step and the time
  // away can leave before the next step) starts from 0.
  std::string MendRestored() override;
  void SetTime(const platform::DateTime& /*dateTime*/) {}
  // Seconds until the next point (1800 − powerAddTime, never below 0).
  int PowerAddTime() const;
  int PowerAddTimeRaw() const { return powerAddTime; }

  void ShowAddPowerTip();
  void ShowNoPowerTip(std::function<void()> callBack);

  std::shared_ptr<ItemDataModule> _itemDataModule;

 private:
  platform::Task<void> YieldAddPower();
  void OpenPowerView(std::string title, std::function<void()> callBack);
  static PlayerInfo* Player();
  int Power() const;

  int powerAddTime = 0;
  platform::RoutineScope routines;  // the last member: stopped first

 public:
  GAME_JSON_MEMBERS(PowerAddController, powerAddTime)
};
