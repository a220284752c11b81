// LevelEndController: what the story find level's end view reads: whether
// the chapter game had been completed before this game (set by the room when
// it scores), and the room's chapter, chapter game, result and battle type
// with their table rows. The next chapter game is the story's.
//
//   LevelEndController* end = LevelEndController::Current();
//   end->room = room.weak_from_this();           // the room hands itself as it scores
//   end->IsComplete = player->IsChapterGameIdComplete(room.ChapterID, room.ChapterGameId);
//   if (end->GameResult() == GameResult::Win && !end->IsComplete) ShowReward(end->GetCurChapterGameData());
//   int next = end->NextChapterGameId();            // -1 when every game of the chapter is done
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/BattleType.h"
#include "foundation/GameResult.h"

#include <memory>

class ChapterGameDataItem;
class RoomManager;

class LevelEndController : public ControllerBase {
 public:
  LevelEndController() = default;

  // The registered instance of the running game; nullptr before the registry exists.
  static LevelEndController* Current();

  bool IsComplete = false;
  // The room whose end is shown, handed by the room as it scores (a weak
  // handle: the room goes with the level end's buttons).
  std::weak_ptr<RoomManager> room;

  // The room that ends; nullptr once it is released.
  RoomManager* Room() const { return room.lock().get(); }
  // From the room; 0, Lose and PVE without one.
  int ChapterId() const;
  int ChapterGameID() const;
  ::GameResult GameResult() const;
  ::BattleType BattleType() const;
  // The room's first level id (the retry plays it again); -1 without one.
  int FirstLevelId() const;

  std::shared_ptr<ChapterGameDataItem> GetCurChapterGameData() const;
  int NextChapterGameId() const;
  std::shared_ptr<ChapterGameDataItem> GetNextChapterGameData() const;
};
