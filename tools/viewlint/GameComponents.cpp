#include "GameComponents.h"

#include "battle/BattleComponents.h"
#include "battle/LevelEndBoot.h"
#include "foundation/GameScenes.h"
#include "meta/UIMainView.h"
#include "meta/UIRankView.h"
#include "platform/engine/EngineOptions.h"
#include "story/OperaController.h"
#include "story/StoryController.h"
#include "ui/UIComponents.h"
#include "versus/UIMatchingResultView.h"

#include <filesystem>

namespace {

platform::EngineOptions HeadlessOptions() {
  platform::EngineOptions options;
  options.headless = true;
  options.fakeText = true;
  options.clock = platform::ClockKind::Virtual;
  options.store = platform::StoreKind::Memory;
  // A tiny surface: nothing is drawn, and the templates' sprites are not looked up.
  options.windowSize = {16, 16};
  options.assetRoot = std::filesystem::temp_directory_path();
  return options;
}

}  // namespace

GameComponents::GameComponents() : engine_(std::make_unique<platform::Engine>(HeadlessOptions())) {
  Register(*engine_);
}

// The same calls the game's wiring makes at start-up; the story and main-view
// installs also add their controllers to the game's catalogue, which a
// one-shot check never uses.
void GameComponents::Register(platform::Engine& engine) {
  platform::ComponentRegistry& registry = engine.Components();
  RegisterUIComponents(engine);
  GameScenes::RegisterComponents(registry, &engine.Ui());
  RegisterBattleComponents(registry, engine.Ui());
  LevelEndBoot::RegisterComponents(registry);
  StoryController::Install(engine);
  OperaController::Install(engine);
  UIMainView::Install(engine);
  UIRankView::Install(engine);
  UIMatchingResultView::Install(engine);
}
