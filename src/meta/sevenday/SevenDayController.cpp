#include "meta/sevenday/SevenDayController.h"

#include "foundation/ControllerManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "foundation/RewardClock.h"
#include "meta/sevenday/UISevenDayView.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace {

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The start can count its day: the boot is over (the loading view is gone),
// the game clock is known and no game is being played.
bool ReadyToCount() {
  GameBoot* boot = GameBoot::Instance();
  GameClock* clock = GameClock::Instance();
  RoomHost* rooms = RoomHost::Instance();
  return boot && boot->IsBootDone() && clock && clock->GameTime.Year() > 1 && rooms && !rooms->RoomManager();
}

}  // namespace

SevenDayController::SevenDayController()
    : SevenDayController(DataModuleManger::ShareRows(&LocalModelManager::GetSign_ItemModelInstance)) {}

SevenDayController::SevenDayController(Rows signRows) : rows(std::move(signRows)) {}

SevenDayController* SevenDayController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<SevenDayController>() : nullptr;
}

void SevenDayController::CountDay(const platform::DateTime& now) {
  platform::DateTime last;
  bool later = true;  // `now` is not behind the last start
  if (lastStartGameTime.empty()) {
    ++numSevenDay;
  } else if (!platform::DateTime::TryParse(lastStartGameTime, last)) {
    platform::Log::Warning("SevenDayController: last start '{}' is not a time; counted as a new day",
                           lastStartGameTime);
    ++numSevenDay;
    numGift = 0;
  } else if (RewardClock::IsNewDay(last, now)) {
    ++numSevenDay;
    numGift = 0;
  } else {
    later = now >= last;
  }
  numSevenDay = std::clamp(numSevenDay, 1, kDays);
  listSevenDayCanGet.clear();
  for (const auto& row : rows)
    if (!IsGet(row->ID) && row->ID <= numSevenDay && !Contains(listSevenDayCanGet, row->ID))
      listSevenDayCanGet.push_back(row->ID);
  // A clock behind the last start leaves it: going back and forth between two
  // dates counts the later one once.
  if (later) lastStartGameTime = now.ToInvariantString();
}

std::string SevenDayController::MendRestored() {
  std::string mended;
  auto note = [&mended](const std::string& what) { mended += (mended.empty() ? "" : ", ") + what; };
  // Claimed days are Sign ids the count has reached; the count is 0 before
  // the first start and 7 at most.
  const int before = static_cast<int>(listSevenDayGet.size());
  std::vector<int> claimed;
  for (int id : listSevenDayGet)
    if (id >= 1 && id <= kDays && !Contains(claimed, id)) claimed.push_back(id);
  if (static_cast<int>(claimed.size()) != before) {
    note(fmt::format("{} claimed days are no days of the sign-in", before - static_cast<int>(claimed.size())));
    listSevenDayGet = std::move(claimed);
  }
  const int highestClaimed = listSevenDayGet.empty() ? 0 : *std::max_element(listSevenDayGet.begin(), listSevenDayGet.end());
  if (numSevenDay < 0 || numSevenDay > kDays || numSevenDay < highestClaimed) {
    // The days claimed are the days counted: nothing is paid twice, nothing lost.
    note(fmt::format("a count of {} days, read as {}", numSevenDay, highestClaimed));
    numSevenDay = highestClaimed;
  }
  if (numGift != 0) {
    // Set to 0 at every new day; the game counts no gifts.
    note(fmt::format("a gift count of {}, read as 0", numGift));
    numGift = 0;
  }
  platform::DateTime last;
  if (!lastStartGameTime.empty() &&
      (!platform::DateTime::TryParse(lastStartGameTime, last) || !RewardClock::IsPlausible(last))) {
    // Read as the first start: the count goes on from the days claimed.
    note(fmt::format("a last start '{}', read as none", lastStartGameTime));
    lastStartGameTime.clear();
  }
  return mended;
}

void SevenDayController::StartAnlyze() {
  // Set before the routine starts, so IsShowing is already true while Anlyze waits for the boot.
  analyzing = true;
  routines.Start(YieldAnlyze(), "SevenDayController.Anlyze");
}

platform::Task<void> SevenDayController::YieldAnlyze() {
  try {
    co_await Anlyze();
  } catch (...) {
    // Without this reset a failed open would leave IsShowing true for good; the error itself still
    // goes on to the routine's owner.
    analyzing = false;
    throw;
  }
  analyzing = false;
}

platform::Task<void> SevenDayController::Anlyze() {
  co_await platform::WaitUntil(ReadyToCount);
  CountDay(GameClock::Instance()->RewardTime());
  platform::Log::Info("SevenDayController: day {} of play, {} to claim", numSevenDay, listSevenDayCanGet.size());
  if (listSevenDayCanGet.empty()) co_return;
  UISevenDayView* view = co_await UIManager::getInstance().Open<UISevenDayView>();
  view->RefreshUI(*this);
}

bool SevenDayController::IsShowing() const {
  if (analyzing) return true;
  const UISevenDayView* view = UIManager::getInstance().GetView<UISevenDayView>();
  return view && view->GetNode()->ActiveSelf();
}

bool SevenDayController::CheckCanGet() const {
  return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return CanGet(row->ID); });
}

bool SevenDayController::CanGet(int signId) const {
  return Contains(listSevenDayCanGet, signId);
}

bool SevenDayController::IsGet(int signId) const {
  return Contains(listSevenDayGet, signId);
}

bool SevenDayController::Claim(int signId) {
  if (!CanGet(signId)) return false;
  auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->ID == signId; });
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (row == rows.end() || !player) {
    platform::Log::Warning("SevenDayController: day {} cannot be paid (no row or no profile)", signId);
    return false;
  }
  player->AddResList({{(*row)->RewardType, (*row)->RewardValue}}, true);
  listSevenDayGet.push_back(signId);
  std::erase(listSevenDayCanGet, signId);
  SavePoints::SavePoint("a sign-in claim");
  return true;
}
