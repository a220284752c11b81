// OperaController: runs a chapter game from its chapter card to the next
// chapter game. It makes the game's room, shows the short loading screen,
// plays the front opera, hands over to the battle under a black cut scene,
// plays the back opera once the level has been left, records the completion
// with StoryController and goes on with the chapter's next game. It also
// starts a chapter's search game (loading screen, no opera).
//
//   auto* opera = OperaController::Current();
//   opera->SetChapterGameId(chapter, 101);   // the room takes the game's power
//   opera->ShowOperaFront();                 // loading view, then UIOperaView
//   ...                                      // level left: GameManager.BattleRelease(true, false)
//   opera->ShowOperaBack(false);             // closing dialogue, then the next game
//
// ActionOnOperaFrontComplate and ActionOnStartSearchGame start the prepared
// battle (the boot connects them to GameManager.StartGame; Install does it
// through the "OperaController.Subscribe" stage). Seams to folders that come
// later (power offers, analytics, the main view) are Hooks; an empty hook is
// an empty stage that logs or falls back to a plain default.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/GameType.h"
#include "foundation/Hook.h"
#include "foundation/MulticastAction.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

class OperaController : public ControllerBase {
 public:
  struct OperaHooks {
    // Tests: a stand-in for GameManager.CreateRoom of an alone game.
    Hook<void(int chapterId, int chapterGameId, GameType gameType, const std::vector<int>& levelId)> CreateRoom;
    // PowerAddController.ShowNoPowerTip; empty: a plain tip.
    Hook<void()> ShowNoPowerTip;
    // The registry's OperaController; empty: the game manager's.
    Hook<OperaController*()> GetOperaController;
  };
  static inline OperaHooks Hooks;

  OperaController();

  const std::shared_ptr<ChapterGameDataItem>& NowChapterGameDataItem() const { return _chapterGameDataItem; }
  bool IsFront() const { return isFront; }
  bool IsExit() const { return isExit; }

  void SetChapterGameId(std::shared_ptr<ChaptersDataItem> mChapterData, int chapterGameId);
  std::string GetChapterName() const;

  void ShowOperaFront();
  platform::Task<void> YieldShowOperaFront();
  void ShowOperaBack(bool isExit);
  void OnOperaComplate();
  void OnOperaFrontComplate();
  platform::Task<void> OnOperaBackComplate();
  bool IsFinalChapterGame();
  void StartSearchGame(int chapterId);
  void YieldStattSearchGame(int chapterId);

  // The opening and closing flags of the opera that plays now (front or back).
  bool IsOpenMask() const;
  bool IsCloseMask() const;
  int OpenMaskPosition() const;
  int CloseMaskPosition() const;

  MulticastAction<int, int, int> ActionOnOperaFrontComplate;  // chapterId, chapterGameId, levelId
  MulticastAction<int> ActionOnStartSearchGame;               // chapterId
  MulticastAction<int, int> ActionOnOperaBackComplate;        // chapterGameId, levelId

  static OperaController* Current();
  static void LogEvent(const std::string& name, const std::string& value);

  std::shared_ptr<ChapterGameDataModule> _chapterGameDataModule;
  std::shared_ptr<ChapterGameDataItem> _chapterGameDataItem;
  int chapterId = 0;
  std::shared_ptr<ChaptersDataItem> _chaptersDataItem;
  bool isFront = true;

 private:
  platform::Task<void> YieldOpenLoading(UIValues values);
  platform::Task<void> YieldShowOperaBack(bool exit);
  platform::Task<void> YieldStartSearch(int chapterId);
  // False when no room was made (one is in play already).
  bool CreateRoom(int roomChapterId, int chapterGameId, GameType gameType, const std::vector<int>& levelId);
  int ChapterGameId() const;
  int LevelId() const;

  bool isExit = false;
  platform::RoutineScope routines;  // the last member: stopped first
};
