// LevelEndHooks: what the level-end, resurrection and special-clue views ask
// of the parts of the game that sit outside the battle core: rewarded videos,
// the no-power offer, the story's progress and analytics. Each is set once on
// LevelEndTools::Hooks by the folder that answers; an empty hook is an empty
// stage:
//
//   ShowVideo               the tip "网络不佳，请稍后再试！", nothing rewarded
//   ShowNoPowerTip          the tip "您的体力不足", the continuation dropped
//   GetNextChapterGame      the first game of the chapter the profile has not completed
//   SaveComplateChapterGameData  nothing (the profile already holds the win)
//   LogEvent                RoomManager::Hooks.LogEvent
//
//   LevelEndTools::Hooks.ShowVideo.Set([](const std::string& trigger, std::function<void()> onRewarded) {
//     SDKManager::ShowVideo(TriggerByName(trigger), std::move(onRewarded));
//   });
#pragma once

#include "foundation/Hook.h"

#include <functional>
#include <string>

struct LevelEndHooks {
  // SDKManager.ShowVideo with the trigger's name ("LevelEndVideo", "GetClock");
  // onRewarded runs only once the video has been watched to its reward.
  Hook<void(const std::string& trigger, std::function<void()> onRewarded)> ShowVideo;
  // PowerAddController.ShowNoPowerTip: callBack runs once power has been added.
  Hook<void(std::function<void()> callBack)> ShowNoPowerTip;
  // StoryController.GetNextChapterGame and SaveComplateChapterGameData.
  Hook<int(int chapterId)> GetNextChapterGame;
  Hook<void(int chapterId, int chapterGameId)> SaveComplateChapterGameData;
  // SDKManager.LogEvent(name, value).
  Hook<void(const std::string& name, const std::string& value)> LogEvent;
};
