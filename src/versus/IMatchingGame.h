// IMatchingGame: what matchmaking asks of the game it runs in: whether a room
// is in play, making the versus room (with its match) and starting its first
// round, the player whose card ends the match, and the views and tips it
// shows. The versus folder answers it itself (MatchingManager::Game(), which
// calls the room, the game manager and the interface directly); a test hands
// in a stand-in of its own. What a later folder answers (the rank page) stays
// in MatchingHooks.
//
//   class StandIn final : public IMatchingGame { ... };       // records what it is asked
//   MatchingManager::Init(robots, runner, standIn, hooks);
//   MatchingManager::Init(robots, engine.Routines(), MatchingManager::Game(), VersusStages::Hooks);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActorBattleData;
class ActorInfo;

class IMatchingGame {
 public:
  virtual ~IMatchingGame() = default;

  // A room is in play (the game manager's RoomManager is not null).
  virtual bool HasRoom() = 0;
  // Makes the versus room with the matched actors and hands it its match.
  virtual void CreateRoom(const std::vector<std::shared_ptr<ActorBattleData>>& actors) = 0;
  // The room's first round.
  virtual void StartGame() = 0;
  // The player's identity, whose card is appended to the match; null: none.
  virtual ActorInfo* GetPlayerInfo() = 0;

  // The cool-down notice; a tip ("当前正在匹配中···").
  virtual void OpenCDView() = 0;
  virtual void ShowTip(const std::string& tip) = 0;
  // The result view: opened under the curtain, its opening animation played
  // once the curtain is up; closed with an action run when it has closed, then
  // hidden before the first round starts.
  virtual void OpenResultView() = 0;
  virtual void PlayResultViewOpenAnimation() = 0;
  virtual void CloseResultView(std::function<void()> closed) = 0;
  virtual void HideResultView() = 0;
};
