// LevelEndHooks: what the level-end, resurrection and special-clue views ask
// of the parts of the game that sit outside the battle core: the no-power
// offer and the story's progress (videos and analytics are GameServices). Each is set once on
// LevelEndTools::Hooks by the folder that answers; an empty hook is an empty
// stage:
//
//   ShowNoPowerTip          the tip "您的体力不足", the continuation dropped
//   GetNextChapterGame      the first game of the chapter the profile has not completed
//   SaveComplateChapterGameData  nothing (the profile already holds the win)
//
//   LevelEndTools::Hooks.GetNextChapterGame.Set([](int id) { return story->GetNextChapterGame(id); });
#pragma once

#include "foundation/Hook.h"

#include <functional>
#include <string>

struct LevelEndHooks {
  // PowerAddController.ShowNoPowerTip: callBack runs once power has been added.
  Hook<void(std::function<void()> callBack)> ShowNoPowerTip;
  // StoryController.GetNextChapterGame and SaveComplateChapterGameData.
  Hook<int(int chapterId)> GetNextChapterGame;
  Hook<void(int chapterId, int chapterGameId)> SaveComplateChapterGameData;
};
