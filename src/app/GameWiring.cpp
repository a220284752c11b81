/*
 * Hands the engine the types of the game's folders, then connects their boot stages, the
 * GameServices answers and, on request, a hook that starts a level once the boot is done.
 */
#include "app/GameWiring.h"

#include "app/GameServiceAnswers.h"

#include "battle/BattleInstall.h"
#include "battle/PlayLevelBoot.h"
#include "foundation/GameBoot.h"
#include "foundation/GameScenes.h"
#include "meta/MetaInstall.h"
#include "platform/engine/Engine.h"
#include "player/PlayerStages.h"
#include "services/ServicesInstall.h"
#include "story/StoryInstall.h"
#include "ui/UIInstall.h"
#include "versus/VersusInstall.h"

#include <memory>
#include <optional>

void GameWiring::RegisterTypes(platform::Engine& engine) {
  GameScenes::RegisterComponents(engine.Components(), &engine.Ui());
  UIInstall::RegisterTypes(engine);
  BattleInstall::RegisterTypes(engine);
  VersusInstall::RegisterTypes(engine);
  StoryInstall::RegisterTypes(engine);
  MetaInstall::RegisterTypes(engine);
  ServicesInstall::RegisterTypes(engine);
}

void GameWiring::Wire(platform::Engine& engine, const GameStart& start) {
  PlayerStages::Wire();
  UIInstall::Wire(engine);
  BattleInstall::Wire();
  VersusInstall::Wire();
  StoryInstall::Wire();
  MetaInstall::Wire();
  ServicesInstall::Wire();
  GameServices::Install(std::make_unique<GameServiceAnswers>());
  // This tests for presence, so a level of 0 installs the hook too. The hook copies the number
  // because it runs at BootDone, when the caller's GameStart may be gone.
  if (const std::optional<int> level = start.playLevel) {
    GameBoot::InstallHook(GameStage::BootDone,
                          [id = *level](GameManager&) { PlayLevelBoot::PlayChapterGame(id); });
  }
}
