// IRoomPlay: what a room asks of the game it is played in, which sits above
// the room: its rounds made, a round that could not be made, and its level
// end shown (a find level's or a search game's). The battle folder answers
// it (BattleInstall); a room keeps the one that was in use when it was made,
// and a room made with none makes no round and opens no end view.
//
//   class BattlePlay final : public IRoomPlay { ... };   // BattleInstall.cpp
//   RoomManager::UsePlay(&play);                        // BattleInstall::Wire
//   round = co_await Play()->MakeRound(*this);          // RoomManager::InitBattle
#pragma once

#include "platform/routine/Task.h"

#include <memory>

class IScoreRound;
class RoomManager;
class SearchLevelDataItem;

// What the search game's end view reads (SearchLevelEndController): the
// room it ends (gone once released) and the search progress.
struct SearchLevelEndData {
  int LastExp = 0;
  int CurExp = 0;
  std::shared_ptr<SearchLevelDataItem> LastLevelData;
  std::shared_ptr<SearchLevelDataItem> CurLevelData;
  std::weak_ptr<RoomManager> Room;
};

class IRoomPlay {
 public:
  virtual ~IRoomPlay() = default;

  // Makes the next round's level ready (the battle: a BattleManager with its
  // controller, its Init awaited).
  virtual platform::Task<std::unique_ptr<IScoreRound>> MakeRound(RoomManager& room) = 0;
  // A round that could not be made (game data that names a level it does not
  // have): the player is told, and the room is released back to the main view.
  virtual void RoundNotPrepared() = 0;

  // A find level scored: LevelEndController is told the room and whether the
  // chapter game was complete before; then UILevelEndView is opened and awaited.
  virtual void SetLevelEndComplete(RoomManager& room, bool isComplete) = 0;
  virtual platform::Task<void> OpenLevelEndView() = 0;
  // A search game scored: SearchLevelEndController's values, then
  // UISearchLevelEndView opened and awaited.
  virtual void SetSearchLevelEnd(const SearchLevelEndData& end) = 0;
  virtual platform::Task<void> OpenSearchLevelEndView() = 0;
};
