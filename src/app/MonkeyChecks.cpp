/*
 * Runs its checks in a fixed order and returns the text of the first broken rule, or nullopt when
 * all hold. The checks compare a frame with earlier ones through the members, so one object has to
 * serve the whole run.
 */
#include "app/MonkeyChecks.h"

#include "battle/level/BattleManager.h"
#include "battle/level/BattleManagerRound.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameManager.h"
#include "foundation/IRoomManager.h"
#include "platform/harness/GameHarness.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"

#include <algorithm>
#include <functional>

MonkeyChecks::MonkeyChecks(platform::GameHarness& game) : game_(game) {}

std::optional<std::string> MonkeyChecks::operator()() {
  for (auto check : {&MonkeyChecks::Errors, &MonkeyChecks::Clock, &MonkeyChecks::Rooms, &MonkeyChecks::LoadingView})
    if (std::optional<std::string> broken = std::invoke(check, this)) return broken;
  // Resources is const, so its member pointer has another type than those in the list and is
  // called apart.
  return Resources();
}

std::optional<std::string> MonkeyChecks::Resources() const {
  const PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (player == nullptr) return std::nullopt;
  for (const auto& [item, count] : player->dicPlayerPackge)
    if (count < 0) return "item " + std::to_string(item) + " is at " + std::to_string(count);
  return std::nullopt;
}

std::optional<std::string> MonkeyChecks::Clock() {
  RoomManager* room = RoomManager::Current();
  auto* round = room ? dynamic_cast<BattleManagerRound*>(room->Round()) : nullptr;
  const BattleManager* battle = round ? &round->Battle() : nullptr;
  // Another battle, or none, starts the tracking afresh; battle_ is only compared, never
  // dereferenced.
  if (battle != battle_) {
    battle_ = battle;
    lastTime_ = battle ? battle->GameTime : 0;
    added_ = 0;
    running_ = false;
  }
  if (battle == nullptr) return std::nullopt;
  const int time = battle->GameTime;
  if (time < 0) return "the round's clock is at " + std::to_string(time);
  // Before the round runs, its clock is set to the level's time: not an addition.
  if (running_ && time > lastTime_) {
    const int step = time - lastTime_;
    // From 40 to 43 is a step of 3 and is reported; from 40 to 70 adds 30 to the budget, so an
    // AllGameTime of 300 then allows 330.
    if (step < kSmallestAddition) return "the round's clock ran up by " + std::to_string(step) + " s";
    added_ += step;
  }
  // Set after the test for a rise, so the first jump from 0 to the level's time is not counted as
  // added.
  if (time > 0) running_ = true;
  lastTime_ = time;
  const int budget = battle->AllGameTime + added_;
  if (running_ && time > budget)
    return "the round's clock is at " + std::to_string(time) + " s, over its budget of " + std::to_string(budget);
  return std::nullopt;
}

std::optional<std::string> MonkeyChecks::Rooms() {
  if (GameManager* game = GameManager::Instance()) {
    const std::shared_ptr<IRoomManager>& room = game->RoomManager();
    // The list holds weak pointers, so that watching a room does not keep it alive and spoil the
    // count below.
    if (room && std::none_of(rooms_.begin(), rooms_.end(),
                             [&](const std::weak_ptr<IRoomManager>& seen) { return seen.lock() == room; }))
      rooms_.push_back(room);
  }
  std::erase_if(rooms_, [](const std::weak_ptr<IRoomManager>& seen) { return seen.expired(); });
  if (rooms_.size() > 1) return std::to_string(rooms_.size()) + " rooms are alive";
  return std::nullopt;
}

std::optional<std::string> MonkeyChecks::LoadingView() {
  const bool shown = game_.IsVisible("Canvas/UIRoot/UILoadingView").value_or(false);
  // Loading views seen before this point belong to the boot and break nothing.
  if (!shown && game_.IsVisible("Canvas/UIRoot/UIMainView").value_or(false)) booted_ = true;
  if (booted_ && shown) return "the loading view is back";
  return std::nullopt;
}

std::optional<std::string> MonkeyChecks::Errors() {
  const auto& lines = log_.Lines();
  // Resumes at the first unread line. The return skips the loop's own increment, so it steps past
  // the reported line itself.
  for (; linesSeen_ < lines.size(); ++linesSeen_)
    if (lines[linesSeen_].level == platform::LogLevel::Error) return "an error was logged: " + lines[linesSeen_++].text;
  return std::nullopt;
}
