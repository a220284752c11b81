// RoomHooks: what a room asks of the parts of the game that sit after the
// battle core: a round's making, the level ends, the story's chapter games and
// search experience (the main view a versus round closes is GameServices'; a
// versus round's end is the room's own match, IRoundEnd). Each is set once by
// the folder that answers; an empty hook is an empty stage.
//
//   RoomManager::Hooks.RecordChapterGameWin.Set([](int chapterId, int gameId) { ... });
#pragma once

#include "foundation/Hook.h"
#include "platform/routine/Task.h"

#include <memory>
#include <string>

class PlayerInfo;
class RoomManager;
class IScoreRound;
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

struct RoomHooks {
  // Makes the next round's level ready. Empty: a BattleManager is made and
  // its Init awaited (the production path); tests give a stand-in round.
  Hook<platform::Task<std::unique_ptr<IScoreRound>>(RoomManager&)> MakeRound;

  // A round that could not be made (game data that names a level it does not
  // have): the player is told, and the room is released back to the main view.
  Hook<void()> RoundNotPrepared;

  // StoryController.RecordChapterGameWin: a won chapter game goes into the
  // story when the room scores it, with the profile's LevelComplete.
  Hook<void(int chapterId, int chapterGameId)> RecordChapterGameWin;

  // LevelEndController.IsComplete and the room it ends, then UILevelEndView opened and awaited.
  Hook<void(RoomManager&, bool)> SetLevelEndComplete;
  Hook<platform::Task<void>()> OpenLevelEndView;

  // StoryController: the chapter's search difficulty level and experience.
  Hook<int(int chapterId)> GetChapterDifficult;
  Hook<int(int chapterId)> GetChapterDifficultExp;
  Hook<void(int chapterId, int addExp)> AddChapterDifficultExp;
  // SearchLevelEndController's four values, then UISearchLevelEndView opened and awaited.
  Hook<void(const SearchLevelEndData&)> SetSearchLevelEnd;
  Hook<platform::Task<void>()> OpenSearchLevelEndView;
};
