// RoomHooks: what a room asks of the parts of the game that sit outside the
// battle core: the player's profile, analytics, the views that a round opens
// and closes, the round-end board of versus matches, and the story's search
// experience. The boot wires them once; an empty hook is an empty stage (no
// profile: nothing is charged or paid; no view: nothing is waited for).
//
//   RoomManager::Hooks.GetPlayerInfo = [&game] { return game.PlayerInfo(); };
//   RoomManager::Hooks.LogEvent = [](const std::string& name, const std::string& value) { ... };
//   RoomManager::Hooks.OpenBattleView = [&ui]() -> platform::Task<void> { co_await ui.Open<UIBattleView>();
//   }; RoomManager::Hooks.OnRoundEnd = [&match] { match.OnRoundEnd(); };
#pragma once

#include "platform/routine/Task.h"

#include <functional>
#include <memory>
#include <string>

class PlayerInfo;
class RoomManager;
class IScoreRound;
class SearchLevelDataItem;

// What the search game's end view reads (SearchLevelEndController).
struct SearchLevelEndData {
  int LastExp = 0;
  int CurExp = 0;
  std::shared_ptr<SearchLevelDataItem> LastLevelData;
  std::shared_ptr<SearchLevelDataItem> CurLevelData;
};

struct RoomHooks {
  // GameManager.PlayerInfo.
  std::function<PlayerInfo*()> GetPlayerInfo;
  // SDKManager.LogEvent(name, value).
  std::function<void(const std::string&, const std::string&)> LogEvent;

  // Makes the next round's level ready. Empty: a BattleManager is made and
  // its Init awaited (the production path); tests give a stand-in round.
  std::function<platform::Task<std::unique_ptr<IScoreRound>>(RoomManager&)> MakeRound;

  // UIManager.Open<UIBattleView>, awaited until open.
  std::function<platform::Task<void>()> OpenBattleView;
  // UIManager.Close<UIMainView> (versus rounds).
  std::function<void()> CloseMainView;
  // MatchEndController.OnRoundEnd: the round-end board of a versus round.
  std::function<void()> OnRoundEnd;

  // LevelEndController.IsComplete, then UILevelEndView opened and awaited.
  std::function<void(bool)> SetLevelEndComplete;
  std::function<platform::Task<void>()> OpenLevelEndView;

  // StoryController: the chapter's search difficulty level and experience.
  std::function<int(int chapterId)> GetChapterDifficult;
  std::function<int(int chapterId)> GetChapterDifficultExp;
  std::function<void(int chapterId, int addExp)> AddChapterDifficultExp;
  // SearchLevelEndController's four values, then UISearchLevelEndView opened and awaited.
  std::function<void(const SearchLevelEndData&)> SetSearchLevelEnd;
  std::function<platform::Task<void>()> OpenSearchLevelEndView;
};
