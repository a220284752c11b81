/*
 * Passes each of the two set-up steps on to the game's folders in a fixed order. GameScenes takes
 * part only in registering types and PlayerStages only in wiring, so neither stands in both lists.
 */
#include "app/GameWiring.h"

#include "battle/BattleInstall.h"
#include "battle/PlayLevelBoot.h"
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "meta/MetaInstall.h"
#include "platform/engine/Engine.h"
#include "player/PlayerStages.h"
#include "story/StoryInstall.h"
#include "ui/UIInstall.h"

#include <optional>

void GameWiring::RegisterTypes(platform::Engine& engine) {
  GameScenes::RegisterComponents(engine.Components(), &engine.Ui());
  UIInstall::RegisterTypes(engine);
  BattleInstall::RegisterTypes(engine);
  StoryInstall::RegisterTypes(engine);
  MetaInstall::RegisterTypes(engine);
}

void GameWiring::Wire(platform::Engine& engine, const GameStart& start) {
  PlayerStages::Wire();
  UIInstall::Wire(engine);
  BattleInstall::Wire();
  StoryInstall::Wire();
  MetaInstall::Wire();
  if (const std::optional<int> level = start.playLevel) {
    // The id is copied into the hook because start may be gone when the stage is reached.
    GameManager::InstallHook(GameStage::BootDone, [id = *level](GameManager&) { PlayLevelBoot::PlayChapterGame(id); });
  }
}
