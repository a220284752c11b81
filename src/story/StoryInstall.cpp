/*
 * Connects the story and the dialogue flow to the rest of the game in two passes. The first fills
 * the component registry and the controller catalogue; the second puts lambdas into the hooks that
 * the boot stages, the rooms, the level end and the chapter cards call. The lambdas capture
 * nothing and look up StoryController or OperaController at the moment of the call, so Wire itself
 * needs neither controller to exist. When the lookup gives null they do nothing or return a
 * neutral value, and the two paths that lead into a battle also log an error.
 */
#include "story/StoryInstall.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "story/UIChapterTrueView.h"
#include "story/UICutScenesView.h"
#include "story/UIItemMainStory.h"
#include "story/UIMainStoryScrollView.h"
#include "story/UIMainStoryView.h"
#include "story/UIOpearLoadingView.h"
#include "story/UIOperaView.h"
#include "story/UIStoryEndView.h"
#include "story/UIStoryInfoView.h"
#include "ui/UIComponents.h"

#include <memory>

void StoryInstall::RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIView<UIMainStoryView>(registry, "UIMainStoryView");
  RegisterUIView<UIStoryInfoView>(registry, "UIStoryInfoView");
  RegisterUIView<UIChapterTrueView>(registry, "UIChapterTrueView");
  RegisterUIView<UIStoryEndView>(registry, "UIStoryEndView");
  // The card derives from MonoBase rather than UIBase, so it is registered as a plain component
  // without the view helper.
  registry.Register<UIMainStoryScrollView>("UIMainStoryScrollView");
  registry.Register<UIItemMainStory>("UIItemMainStory");
  UIOperaView::Register(registry);
  RegisterUIView<UIOpearLoadingView>(registry, "UIOpearLoadingView");
  RegisterUIView<UICutScenesView>(registry, "UICutScenesView");
  ControllerCatalog::Game().Register<StoryController>();
  ControllerCatalog::Game().Register<OperaController>();
}

void StoryInstall::Wire() {
  // The order matters: recorded chapters are settled before the check for OperaController, so a
  // missing dialogue controller stops the subscriptions below but not the repair of the saved
  // progress.
  GameBoot::InstallHook(GameStage::OperaControllerSubscribe, [](GameManager& game) {
    // The story's boot step: a chapter left unfinished by a closed game is completed.
    if (StoryController* story = StoryController::Current()) story->SettleRecordedChapters();
    OperaController* opera = OperaController::Current();
    if (!opera) {
      platform::Log::Error("OperaController: not in the registry; the story cannot start battles");
      return;
    }
    // Both events go to the GameManager that this stage was run with. The end of an opening scene
    // arrives with three ints, the start of a search game with one.
    opera->ActionOnOperaFrontComplate.Add(
        GameAction<int, int, int>::Bind(&game, &GameManager::OnActionOnOperaFrontComplate));
    opera->ActionOnStartSearchGame.Add(GameAction<int>::Bind(&game, &GameManager::OnActionOnStartSearchGame));
  });
  GameBoot::InstallHook(GameStage::ShowOperaBack, [](GameManager& game) {
    if (OperaController* opera = OperaController::Current()) opera->ShowOperaBack(game.IsReleaseExit());
  });
  // A chapter card's buttons hand the game over to the dialogue flow, which
  // makes the room and starts the battle when the opening scene is over.
  StoryController::Hooks.StartChapterGame.Set([](std::shared_ptr<ChaptersDataItem> chapter, int chapterGameId) {
    OperaController* opera = OperaController::Current();
    if (!opera) {
      platform::Log::Error("StoryInstall: no OperaController; chapter game {} cannot start", chapterGameId);
      return;
    }
    // ShowOperaFront takes no arguments and relies on what SetChapterGameId has stored, so the two
    // calls cannot be swapped. The chapter pointer is moved away here and is empty afterwards.
    opera->SetChapterGameId(std::move(chapter), chapterGameId);
    opera->ShowOperaFront();
  });
  // The room and the level end ask the story about its chapter games.
  RoomManager::Hooks.RecordChapterGameWin.Set([](int chapterId, int chapterGameId) {
    if (StoryController* story = StoryController::Current()) story->RecordChapterGameWin(chapterId, chapterGameId);
  });
  // Without a story the answer is -1, the same value that GetNextChapterGame gives when all games
  // are done, so the level end needs no separate case for it.
  LevelEndTools::Hooks.GetNextChapterGame.Set([](int chapterId) {
    StoryController* story = StoryController::Current();
    return story ? story->GetNextChapterGame(chapterId) : -1;
  });
  LevelEndTools::Hooks.SaveComplateChapterGameData.Set([](int chapterId, int chapterGameId) {
    if (StoryController* story = StoryController::Current()) story->SaveComplateChapterGameData(chapterId, chapterGameId);
  });
  // The fallbacks of this hook and the next describe a chapter without search progress: level 1
  // with 0 experience.
  RoomManager::Hooks.GetChapterDifficult.Set([](int chapterId) {
    StoryController* story = StoryController::Current();
    return story ? story->GetChapterDifficultLevel(chapterId) : 1;
  });
  RoomManager::Hooks.GetChapterDifficultExp.Set([](int chapterId) {
    StoryController* story = StoryController::Current();
    return story ? story->GetChapterDifficultExp(chapterId) : 0;
  });
  RoomManager::Hooks.AddChapterDifficultExp.Set([](int chapterId, int addExp) {
    if (StoryController* story = StoryController::Current()) story->AddChapterDifficultExp(chapterId, addExp);
  });
}
