// SearchLevelEndController: what the search game's end view reads, set by
// the room when it scores: the chapter's search experience before and after
// this game, the difficulty rows played and reached, and the room that ends.
//
//   SearchLevelEndController* end = SearchLevelEndController::Current();
//   end->LastExp = 40; end->CurExp = 60;          // from the story's search progress
//   end->LastLevelData = end->CurLevelData = search->GetData(chapterId, 1);
//   bool full = end->IsMax();                     // top level, experience full
#pragma once

#include "foundation/ControllerBase.h"

#include <memory>

class RoomManager;
class SearchLevelDataItem;

class SearchLevelEndController : public ControllerBase {
 public:
  SearchLevelEndController() = default;

  // The registered instance of the running game; nullptr before the registry exists.
  static SearchLevelEndController* Current();

  int LastExp = 0;
  int CurExp = 0;
  std::shared_ptr<SearchLevelDataItem> LastLevelData;
  std::shared_ptr<SearchLevelDataItem> CurLevelData;
  // A weak handle: the room goes with the end view's buttons.
  std::weak_ptr<RoomManager> room;
  RoomManager* Room() const { return room.lock().get(); }

  // No SearchLevel row of the chapter above CurLevelData, and CurExp at its LevelUpExp.
  bool IsMax() const;
};
