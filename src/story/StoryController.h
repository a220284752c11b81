// StoryController: the story progress. Which chapters are unlocked (those
// with an entry in dicStory; chapter 1 always), which chapter games of each
// chapter are completed, which chapters are completed, and per chapter the
// difficulty level and experience of its search game. Completing the last
// game of a chapter grants the chapter reward once, unlocks the chapter that
// the chapter names in ChapterUnlock and shows the story end view.
//
//   auto* story = game.GetControllerManager()->GetController<StoryController>();
//   int next = story->GetNextChapterGame(1);                 // -1 when all are done
//   co_await story->ComplateChapterGame(1, next);            // may show UIStoryEndView
//   story->AddChapterDifficultExp(1, 30);                    // a won search game
//
// Saved under "StoryController" with exactly dicStory, listComplateStory,
// dicGameType, dicChapterDifficultLevel and dicChapterDifficultExp. What the
// story needs from folders that are built later (the opera flow, matching,
// power offers, the main view) goes through Hooks; an empty hook is an empty
// stage that logs and does nothing.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/GameType.h"
#include "foundation/Hook.h"
#include "foundation/MulticastAction.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/core/Math.h"
#include "platform/routine/Task.h"
#include "tables/modules/ChaptersDataModule.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlayerInfo;

namespace platform {
class Engine;
class Image;
class RoutineScope;
}  // namespace platform

class StoryController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"StoryController"};

  // Seams to the parts of the game that sit beside or after the story.
  struct StoryHooks {
    // MatchingManager.IsMatching; empty: never matching.
    Hook<bool()> IsMatching;
    // PowerAddController.ShowNoPowerTip; empty: a plain tip.
    Hook<void()> ShowNoPowerTip;
    // OperaController.SetChapterGameId(chapter, id) then ShowOperaFront().
    Hook<void(std::shared_ptr<ChaptersDataItem>, int chapterGameId)> StartChapterGame;
    // The registry's StoryController; empty: the game manager's.
    Hook<StoryController*()> GetStoryController;
  };
  static inline StoryHooks Hooks;

  StoryController();

  const tsl::ordered_map<int, std::vector<int>>& DicStory() const { return dicStory; }

  std::vector<int> GetChapterGame(int chapterId) const;
  bool ContainsStory(int chapterId) const { return dicStory.find(chapterId) != dicStory.end(); }
  bool IsComplateStory(int chapterId) const;
  int GetNextChapterGame(int chapterId);
  void ResetChapterGame(int chapterId);

  platform::Task<void> ComplateChapterGame(int chapterId, int chapterGameId);
  void SaveComplateChapterGameData(int chapterId, int chapterGameId);
  // A won chapter game, recorded when the room scores it, so the story and the
  // profile reach the next save point together. The closing dialogue's
  // ComplateChapterGame (or the level end's SaveComplateChapterGameData) then
  // still raises the event and completes the chapter.
  void RecordChapterGameWin(int chapterId, int chapterGameId);
  // Completes, as SaveComplateChapterGameData would, every chapter whose games
  // are all recorded but that is not completed (a win recorded before the
  // game was closed, its chapter end never reached). Run once at boot.
  void SettleRecordedChapters();
  platform::Task<void> ComplateStory(int chapterId);

  void OpenInfoTip(std::shared_ptr<ChaptersDataItem> dataItem, platform::Vec2 position);

  GameType GetGameTyoe(int chapterId);
  void ChangeGameType(int /*chapterId*/) {}

  int GetChapterDifficultLevel(int chapterId) const;
  int GetChapterDifficultExp(int chapterId) const;
  void AddChapterDifficultExp(int chapterId, int exp);
  bool IsChapterDifficultMaxLevel(int chapterId) const;
  float ChapterDifficultExpSlider(int chapterId) const;

  tsl::ordered_map<int, std::string> GetChapterSpecialIcon(int chapterId) const;

  // The empty stages of the hooks, shared by the chapter views.
  static PlayerInfo* Player();
  static void OpenMainViewOnce();
  static void CloseMainView();
  static StoryController* Current();
  // Loads "folder + name + .png" into the image on a later frame, unless the
  // image is gone or `stillWanted` says no by then; the load is a routine of
  // `owner` (the image's view). Failures are logged.
  static void ShowSprite(platform::RoutineScope& owner, platform::Image* image, std::string name,
                         std::string folder, std::function<bool()> stillWanted = nullptr);


  std::vector<std::shared_ptr<ChaptersDataItem>> listChapterData;
  std::shared_ptr<ChaptersDataModule> _chaptersDataModule;
  tsl::ordered_map<int, std::vector<int>> dicStory;
  std::vector<int> listComplateStory;
  tsl::ordered_map<int, GameType> dicGameType;
  tsl::ordered_map<int, int> dicChapterDifficultLevel;
  tsl::ordered_map<int, int> dicChapterDifficultExp;

  MulticastAction<int, int> ActionOnCompateChapterGame;  // chapterId, chapterGameId
  MulticastAction<int> ActionOnComplateStory;            // chapterId

  // Chapters, games, levels and experience the tables do not have (a game id
  // of -500, a search level 9 that no row holds): dropped or their defaults.
  std::string MendRestored() override;

  GAME_JSON_MEMBERS(StoryController, dicStory, listComplateStory, dicGameType, dicChapterDifficultLevel,
                    dicChapterDifficultExp)

 private:
  // The chapter's row; throws for an id without one (the tables must be consistent).
  std::shared_ptr<ChaptersDataItem> Chapter(int chapterId) const;
  std::vector<int>& Games(int chapterId);
  bool AllGamesDone(int chapterId) const;
  // Records the chapter as completed, pays its reward and unlocks the next one.
  void GrantChapter(int chapterId);
  // True when the game was recorded by its win and its completion is still to
  // run; the mark is taken away.
  bool TakeRecordedWin(int chapterId, int chapterGameId);

  // Wins recorded by the room whose completion has not run yet (not saved).
  std::vector<std::pair<int, int>> recordedWins;
};
