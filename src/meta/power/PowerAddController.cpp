/*
 * Keeps the clock that gives power back and opens the power view. A routine started by the
 * constructor calls OnSecond about once a second, and OfflineAddPower adds the time away in one
 * step. Both pass the current power and powerAddTime to PowerRules, store the clock it returns and
 * credit the points to the player. The view is opened by a separate routine in the same scope.
 */
#include "meta/power/PowerAddController.h"

#include "foundation/GameItemType.h"
#include "foundation/ControllerManager.h"
#include "meta/power/PowerRules.h"
#include "meta/power/UIAddPowerView.h"
#include "platform/core/Log.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <exception>
#include <utility>

namespace {

constexpr int kPowerItem = static_cast<int>(GameItemType::Power);

}  // namespace

PowerAddController::PowerAddController()
    : _itemDataModule(DataModuleManger::getInstance().GetDataModule<ItemDataModule>()) {
  // The routine uses this object, so it must live in routines, which is destroyed before the other
  // members.
  routines.Start(YieldAddPower(), "PowerAddController.YieldAddPower");
}

PowerAddController* PowerAddController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<PowerAddController>() : nullptr;
}

PlayerInfo* PowerAddController::Player() {
  return PlayerStages::GetPlayerInfo();
}

int PowerAddController::Power() const {
  PlayerInfo* player = Player();
  return player ? player->GetResNum(kPowerItem) : 0;
}

platform::Task<void> PowerAddController::YieldAddPower() {
  for (;;) {
    co_await platform::WaitForSeconds(1);
    OnSecond();
  }
}

// At 3 power and a clock of 1799, Tick returns clock 0 and one point. The clock is stored before
// AddRes, so code reached from there already reads the new countdown. Without a player the clock
// stands still.
void PowerAddController::OnSecond() {
  PlayerInfo* player = Player();
  if (!player) return;
  const PowerRules::Step step = PowerRules::Tick(player->GetResNum(kPowerItem), powerAddTime);
  powerAddTime = step.powerAddTime;
  if (step.points > 0) player->AddRes(kPowerItem, step.points, false);
}

void PowerAddController::OfflineAddPower(int seconds) {
  PlayerInfo* player = Player();
  if (!player) return;
  // With 2 power, a clock of 1700 and 4000 seconds away, two whole periods give 2 points and the
  // remaining 400 seconds bring the clock to 2100. The next OnSecond turns that surplus into a
  // point.
  const PowerRules::Step step = PowerRules::Offline(player->GetResNum(kPowerItem), powerAddTime, seconds);
  powerAddTime = step.powerAddTime;
  if (step.points > 0) {
    platform::Log::Info("PowerAddController: {} s away give {} power", seconds, step.points);
    player->AddRes(kPowerItem, step.points, false);
  }
}

int PowerAddController::PowerAddTime() const {
  return PowerRules::SecondsToNext(powerAddTime);
}

void PowerAddController::ShowAddPowerTip() {
  OpenPowerView("购买体力", nullptr);
}

void PowerAddController::ShowNoPowerTip(std::function<void()> callBack) {
  OpenPowerView("您的体力不足", std::move(callBack));
}

void PowerAddController::OpenPowerView(std::string title, std::function<void()> callBack) {
  // The lambda captures nothing and takes its data as parameters: these are kept in the coroutine
  // frame across co_await, whereas captures would die with the temporary lambda.
  routines.Start([](std::string title, std::function<void()> callBack) -> platform::Task<void> {
    try {
      UIAddPowerView* view = co_await UIManager::getInstance().Open<UIAddPowerView>();
      auto items = DataModuleManger::getInstance().GetDataModule<ItemDataModule>();
      // If opening throws, this line is not reached and callBack is dropped without being run.
      view->RefreshUI(title, items ? items->GetData(kPowerItem) : nullptr, std::move(callBack));
    } catch (const std::exception& error) {
      platform::Log::Error("PowerAddController: the power view cannot open: {}", error.what());
    }
  }(std::move(title), std::move(callBack)), "PowerAddController.OpenPowerView");
}

std::string PowerAddController::MendRestored() {
  // 3599 is kept and 3600 is reset. An empty result means that nothing was changed.
  if (powerAddTime >= 0 && powerAddTime < 2 * PowerRules::kSecondsPerPoint) return {};
  std::string mended = fmt::format("{} s towards the next point, read as 0", powerAddTime);
  powerAddTime = 0;
  return mended;
}
