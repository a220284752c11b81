// LevelEndHooks: what the level-end, resurrection and special-clue views ask
// of the parts of the game that sit outside the battle core: rewarded videos,
// the no-power offer, the story's progress and analytics. The boot wires them
// (LevelEndBoot::Install); an empty hook is an empty stage:
//
//   ShowVideo               the tip "网络不佳，请稍后再试！", nothing rewarded
//   ShowNoPowerTip          the tip "您的体力不足", the continuation dropped
//   GetNextChapterGame      the first game of the chapter the profile has not completed
//   SaveComplateChapterGameData  nothing (the profile already holds the win)
//   LogEvent                RoomManager::Hooks.LogEvent
//
//   LevelEndHooks::Get().ShowVideo = [](const std::string& trigger, std::function<void()> onRewarded) {
//     SDKManager::ShowVideo(TriggerByName(trigger), std::move(onRewarded));
//   };
#pragma once

#include <functional>
#include <string>

struct LevelEndHooks {
  // SDKManager.ShowVideo with the trigger's name ("LevelEndVideo", "GetClock");
  // onRewarded runs only once the video has been watched to its reward.
  std::function<void(const std::string& trigger, std::function<void()> onRewarded)> ShowVideo;
  // PowerAddController.ShowNoPowerTip: callBack runs once power has been added.
  std::function<void(std::function<void()> callBack)> ShowNoPowerTip;
  // StoryController.GetNextChapterGame and SaveComplateChapterGameData.
  std::function<int(int chapterId)> GetNextChapterGame;
  std::function<void(int chapterId, int chapterGameId)> SaveComplateChapterGameData;
  // SDKManager.LogEvent(name, value).
  std::function<void(const std::string& name, const std::string& value)> LogEvent;

  static LevelEndHooks& Get() {
    static LevelEndHooks hooks;
    return hooks;
  }
};
