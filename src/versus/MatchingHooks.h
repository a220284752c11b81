// MatchingHooks: what matchmaking asks of the game round it: the current room,
// making the versus room and starting its first round, the rank page's
// matching button and cool-down text, the views and tips it opens (the
// curtain is GameServices'). The versus folder sets what it reaches itself
// (VersusInstall::Wire); the rank page belongs to a later folder, whose install sets them
// on VersusStages::Hooks. Each is set once; an empty hook is skipped.
//
//   VersusStages::Hooks.RefreshMatchingCD.Set([] { rank->RefreshMatchingCD(); });
#pragma once

#include "foundation/Hook.h"
#include "player/ActorInfo.h"
#include "platform/routine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActorBattleData;

struct MatchingHooks {
  // GameManager.RoomManager is not null.
  Hook<bool()> HasRoom;
  // GameManager.CreateRoom(1, 0, 0, FindLevel, PVP, actors, no levels).
  Hook<void(const std::vector<std::shared_ptr<ActorBattleData>>& actors)> CreateRoom;
  // GameManager.StartGame: the first round.
  Hook<void()> StartGame;
  // The player's identity (PlayerInfo), whose card is appended to the match.
  Hook<ActorInfo*()> GetPlayerInfo;

  // RankController.RefreshMatchingCD, UIRankView.ChangeMatchState and RefreshMatchingDuration.
  Hook<void()> RefreshMatchingCD;
  Hook<void()> ChangeMatchState;
  Hook<void(int matchDuration)> RefreshMatchingDuration;

  // UIManager.Open<UIMatchingCDView>; PopupBoxManager.ShowTip.
  Hook<void()> OpenCDView;
  Hook<void(const std::string&)> ShowTip;
  // The result view: opened under the curtain, its opening animation played
  // once the curtain is up; closed with an action run when it has closed; hidden.
  Hook<void()> OpenResultView;
  Hook<void()> PlayResultViewOpenAnimation;
  Hook<void(std::function<void()> closed)> CloseResultView;
  Hook<void()> HideResultView;
};
