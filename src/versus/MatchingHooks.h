// MatchingHooks: what matchmaking asks of the game round it: the current room,
// making the versus room and starting its first round, the curtain, the rank
// page's matching button and cool-down text, the views and tips it opens.
// MatchingManager::GameHooks() fills what the versus folder reaches itself;
// the rank page and the curtain belong to later folders and app/ sets them.
// An empty hook is skipped.
//
//   MatchingHooks hooks = MatchingManager::GameHooks();
//   hooks.RefreshMatchingCD = [] { rank.RefreshMatchingCD(); };
//   hooks.Curtains = [](auto closed, auto opened) { UICutScenesView::OnShow(CutScene::Curtains, closed, opened); };
#pragma once

#include "player/ActorInfo.h"
#include "platform/routine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActorBattleData;

struct MatchingHooks {
  // GameManager.RoomManager is not null.
  std::function<bool()> HasRoom;
  // GameManager.CreateRoom(1, 0, 0, FindLevel, PVP, actors, no levels).
  std::function<void(const std::vector<std::shared_ptr<ActorBattleData>>& actors)> CreateRoom;
  // GameManager.StartGame: the first round.
  std::function<void()> StartGame;
  // The player's identity (PlayerInfo), whose card is appended to the match.
  std::function<ActorInfo*()> GetPlayerInfo;
  // The curtain transition: `closed` runs under the covered screen, `opened` once it is uncovered.
  std::function<void(std::function<void()> closed, std::function<void()> opened)> Curtains;

  // RankController.RefreshMatchingCD, UIRankView.ChangeMatchState and RefreshMatchingDuration.
  std::function<void()> RefreshMatchingCD;
  std::function<void()> ChangeMatchState;
  std::function<void(int matchDuration)> RefreshMatchingDuration;

  // UIManager.Open<UIMatchingCDView>; PopupBoxManager.ShowTip.
  std::function<void()> OpenCDView;
  std::function<void(const std::string&)> ShowTip;
  // The result view: opened under the curtain, its opening animation played
  // once the curtain is up; closed with an action run when it has closed; hidden.
  std::function<void()> OpenResultView;
  std::function<void()> PlayResultViewOpenAnimation;
  std::function<void(std::function<void()> closed)> CloseResultView;
  std::function<void()> HideResultView;
};
