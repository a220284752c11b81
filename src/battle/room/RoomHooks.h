// RoomHooks: what a room asks of the story, which sits after the battle: its
// chapter games and search experience (a round's making and the level ends
// are the battle's, IRoomPlay; the main view a versus round closes is
// GameServices'; a versus round's end is the room's own match, IRoundEnd).
// Each is set once by the folder that answers; an empty hook is an empty stage.
//
//   RoomManager::Hooks.RecordChapterGameWin.Set([](int chapterId, int gameId) { ... });
#pragma once

#include "foundation/Hook.h"

struct RoomHooks {
  // StoryController.RecordChapterGameWin: a won chapter game goes into the
  // story when the room scores it, with the profile's LevelComplete.
  Hook<void(int chapterId, int chapterGameId)> RecordChapterGameWin;

  // StoryController: the chapter's search difficulty level and experience.
  Hook<int(int chapterId)> GetChapterDifficult;
  Hook<int(int chapterId)> GetChapterDifficultExp;
  Hook<void(int chapterId, int addExp)> AddChapterDifficultExp;
};
