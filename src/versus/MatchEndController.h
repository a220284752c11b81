// MatchEndController: one versus match's round ends. Matchmaking makes it
// with the match's room and hands it to the room (IRoundEnd), which owns it:
// it goes with the room, and it never asks anyone for the room. After every
// round, once the room has scored it and eliminated the last, one routine
// runs: the round is decided from the player's place and the number of
// actors, the round-end board opens with its snapshot (and this controller,
// which it tells when its animations are over), the 3-2-1 countdown, and
// then the final round starts or the match ends with the win view (under the
// curtain) or the lose view.
//
//   room->SetRoundEnd(std::make_unique<MatchEndController>(*room));
//   controller.DecideRound(room);    // 4 actors, player 2nd: the final round follows
//                                    // final round won with 70 and 90: OnWin(160)
//
// The decision: three or four actors keep the best two for a final round, so
// a player third or worse has lost; two actors play for the match, which the
// player wins first and loses second. A won match credits the total of every
// round played, round rewards included, to the profile (PlayerInfo::OnWin:
// season points and segment). A lost match credits nothing.
//
// What the end views need of later folders: the main view's 对战 tab is a
// hook, set once by the folder that answers; the curtain and analytics are
// the game's services.
#pragma once

#include "battle/room/IRoundEnd.h"
#include "foundation/ControllerBase.h"
#include "foundation/Hook.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"
#include "versus/UIMatchEndView.h"

#include <functional>
#include <string>

class RoomManager;
class UIRoundEndView;

class MatchEndController : public ControllerBase, public IRoundEnd {
 public:
  struct MatchEndHooks {
    // UIMainView.OpenTogglePVP: the main view on its 对战 tab.
    Hook<void()> OpenTogglePVP;
  };
  static inline MatchEndHooks Hooks;

  static constexpr int kCountdown = 3;

  // Without a room it only decides the rounds it is handed (DecideRound).
  MatchEndController() = default;
  explicit MatchEndController(RoomManager& room) : room_(&room) {}
  MatchEndController(const MatchEndController&) = delete;
  MatchEndController& operator=(const MatchEndController&) = delete;

  platform::Ref<UIRoundEndView> _roundEndView;
  bool isMatchEnd = false;
  int timer = 0;

  // RoomManager::ResultPVP: decides the round and opens the board; returns at once.
  void OnRoundEnd() override;
  // The room's result and isMatchEnd for the round just scored; a won match
  // is credited to the profile.
  void DecideRound(RoomManager& room);
  // The board's animations are over: 3, 2, 1, 0, then the board closes (the
  // round end's routine goes on; a board opened on its own counts down alone).
  void StartTimer();
  // The board has closed (called by the routine that closed it): the final
  // round, the win view or the lose view.
  void RoundCloseCallBack();

  // The main view's tab is a hook (skipped when empty); the curtain and
  // analytics are GameServices'. The next search is the run's matchmaking
  // (VersusStages), started only with the network.
  static void Curtains(std::function<void()> closed, std::function<void()> opened);
  static void OpenTogglePVP();
  static void StartMatching();
  static void LogEvent(const std::string& name, const std::string& value);

 private:
  platform::Task<void> YieldRoundEnd();
  platform::Task<void> YieldTimer();
  // Opens the win or the lose view with the match's result.
  platform::Task<void> YieldOpenMatchEnd(UIMatchEndView::Result result);

  // The round end's routine is under way, and the board has said its animations are over.
  RoomManager* room_ = nullptr;  // the room that owns this match
  bool roundEndRunning_ = false;
  bool boardDone_ = false;
  platform::RoutineScope routines;
};
