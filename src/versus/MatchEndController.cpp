#include "versus/MatchEndController.h"

#include "battle/room/RoomManager.h"
#include "foundation/GameClock.h"
#include "foundation/ControllerManager.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "foundation/GameServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "ui/UIManager.h"
#include "versus/UIMatchEndView.h"
#include "versus/UIMatchEndViewLose.h"
#include "versus/UIRoundEndView.h"
#include "versus/VersusStages.h"

#include <exception>
#include <memory>

// --- the hooks ---

void MatchEndController::Curtains(std::function<void()> closed, std::function<void()> opened) {
  GameServices::Instance().Curtains(std::move(closed), std::move(opened));
}

void MatchEndController::OpenTogglePVP() {
  if (Hooks.OpenTogglePVP) Hooks.OpenTogglePVP();
}

void MatchEndController::StartMatching() {
  // Without the network no search starts: the 对战 tab says so and greys its start button.
  if (!GameClock::NetAvailable()) {
    platform::Log::Info("MatchEndController: no network; the next search waits for the player");
    return;
  }
  if (MatchingManager* matching = VersusStages::GetMatchingManager()) matching->StartMatching();
}

void MatchEndController::LogEvent(const std::string& name, const std::string& value) {
  GameServices::Instance().LogEvent(name, value);
}

// --- a round ---

void MatchEndController::OnRoundEnd() {
  routines.Start(YieldRoundEnd(), "the round end");
}

platform::Task<void> MatchEndController::YieldRoundEnd() {
  RoomManager* room = room_;
  if (room == nullptr) {
    platform::Log::Error("MatchEndController: a round ended without a room");
    co_return;
  }
  // The round is decided before anything is shown, and the board is handed
  // its snapshot as a value (it never reads the room again) and this match.
  UIRoundEndView::Board board = UIRoundEndView::Board::From(*room);
  DecideRound(*room);
  roundEndRunning_ = true;
  boardDone_ = false;
  try {
    _roundEndView = co_await UIManager::getInstance().Open<UIRoundEndView>();
  } catch (const std::exception& error) {
    // Without the board the match still goes on or ends.
    platform::Log::Error("MatchEndController: the round-end board cannot open ({})", error.what());
  }
  if (UIRoundEndView* view = _roundEndView.Get()) view->ShowRound(std::move(board), this);
  // The board's animations end with its StartTimer; without a board the countdown runs at once.
  if (_roundEndView) co_await platform::WaitUntil([this] { return boardDone_; });
  roundEndRunning_ = false;
  co_await YieldTimer();
}

void MatchEndController::DecideRound(RoomManager& room) {
  const int rank = room.GetSelfRank();
  const int count = static_cast<int>(room.ListActorResult.size());
  if (count >= 3) {
    isMatchEnd = rank >= 3;
    if (isMatchEnd) room.SetGameResult(GameResult::Lose);
    return;
  }
  isMatchEnd = true;
  if (rank != 1) {
    room.SetGameResult(GameResult::Lose);
    return;
  }
  room.SetGameResult(GameResult::Win);
  int score = 0;
  for (const auto& [round, total] : room.DicRoundScore) score += total;
  if (PlayerInfo* player = PlayerStages::GetPlayerInfo()) player->OnWin(score);
  platform::Log::Info("MatchEndController: the match is won with {} points", score);
  // Credited now, while the board and the result screen are still to come.
  SavePoints::SavePoint("a won match");
}

void MatchEndController::StartTimer() {
  if (roundEndRunning_) {
    boardDone_ = true;
    return;
  }
  // A board opened on its own (not by a round end): its countdown alone.
  routines.Start(YieldTimer(), "the round-end countdown");
}

platform::Task<void> MatchEndController::YieldTimer() {
  auto closed = std::make_shared<bool>(false);  // the board's close action, which it keeps, sets it
  timer = kCountdown;
  while (timer >= 0) {
    if (UIRoundEndView* view = _roundEndView.Get()) view->RefreshTime(timer);
    co_await platform::WaitForSeconds(1.0);
    --timer;
  }
  // The next round or the end views start here, in this routine, once the board has closed.
  if (_roundEndView) {
    UIManager::getInstance().Close<UIRoundEndView>([closed] { *closed = true; });
    // A named wait: GCC 12 destroys a lambda made inside a co_await expression
    // twice, which for this shared capture freed the flag the board's stored
    // close action still held (a heap-use-after-free at the next round's close).
    platform::WaitUntil untilClosed([closed] { return *closed; });
    co_await untilClosed;
  }
  RoundCloseCallBack();
}

void MatchEndController::RoundCloseCallBack() {
  RoomManager* room = room_;
  if (room == nullptr) return;
  if (!isMatchEnd) {
    room->ContinueGame();
    return;
  }
  const UIMatchEndView::Result result = UIMatchEndView::Result::From(*room, PlayerStages::GetPlayerInfo());
  if (result.isWin) {
    Curtains([this, result] { routines.Start(YieldOpenMatchEnd(result), "the win view"); },
             [] {
               if (auto* view = UIManager::getInstance().GetView<UIMatchEndView>()) view->OnPlayOpenAnimation(nullptr);
             });
    return;
  }
  routines.Start(YieldOpenMatchEnd(result), "the lose view");
}

platform::Task<void> MatchEndController::YieldOpenMatchEnd(UIMatchEndView::Result result) {
  UIValues values{std::any(result)};
  bool failed = false;
  try {
    if (result.isWin)
      co_await UIManager::getInstance().Open<UIMatchEndView>(std::move(values));
    else
      co_await UIManager::getInstance().Open<UIMatchEndViewLose>(std::move(values));
  } catch (const std::exception& error) {
    // Without an end view the room is released, so that the player is not
    // left in it: a frame later, by the interface (which outlives the room),
    // since the release takes this match (and this routine) with the room.
    platform::Log::Error("MatchEndController: the match-end view cannot open ({})", error.what());
    failed = true;
  }
  if (failed)
    UIManager::getInstance().Start(
        []() -> platform::Task<void> {
          co_await platform::NextFrame();
          if (RoomHost* rooms = RoomHost::Instance()) rooms->BattleRelease(false, false);
        }(),
        "MatchEndController: the room's release without an end view");
}
