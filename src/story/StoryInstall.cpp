#include "story/StoryInstall.h"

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
  registry.Register<UIMainStoryScrollView>("UIMainStoryScrollView");
  registry.Register<UIItemMainStory>("UIItemMainStory");
  UIOperaView::Register(registry);
  RegisterUIView<UIOpearLoadingView>(registry, "UIOpearLoadingView");
  RegisterUIView<UICutScenesView>(registry, "UICutScenesView");
  ControllerCatalog::Game().Register<StoryController>();
  ControllerCatalog::Game().Register<OperaController>();
}

void StoryInstall::Wire() {
  GameManager::InstallHook(GameStage::OperaControllerSubscribe, [](GameManager& game) {
    OperaController* opera = OperaController::Current();
    if (!opera) {
      platform::Log::Error("OperaController: not in the registry; the story cannot start battles");
      return;
    }
    opera->ActionOnOperaFrontComplate.Add(
        GameAction<int, int, int>::Bind(&game, &GameManager::OnActionOnOperaFrontComplate));
    opera->ActionOnStartSearchGame.Add(GameAction<int>::Bind(&game, &GameManager::OnActionOnStartSearchGame));
  });
  GameManager::InstallHook(GameStage::ShowOperaBack, [](GameManager& game) {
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
    opera->SetChapterGameId(std::move(chapter), chapterGameId);
    opera->ShowOperaFront();
  });
  StoryController::Hooks.StartSearchGame.Set([](int chapterId) {
    if (OperaController* opera = OperaController::Current()) opera->StartSearchGame(chapterId);
  });
}
