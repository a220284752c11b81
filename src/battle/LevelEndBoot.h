// LevelEndBoot: wires the level end into the game: the two end controllers
// in the registry, the room's end views (the story find level's and the
// search game's), the resurrection offer at time-up and the special-clues
// prompt before a first picture with special items, and the templates'
// component types. Install once before the boot, after the battle's own
// hooks (it wraps RoomManager::Hooks.OpenBattleView to reach the battle
// controller of the running game).
//
//   PlayLevelBoot::Install(std::nullopt);
//   LevelEndBoot::Install();
//   GameScenes::Boot(engine);
#pragma once

namespace platform {
class ComponentRegistry;
}
class BattleController;

class LevelEndBoot {
 public:
  LevelEndBoot() = delete;

  static void Install();
  // The battle controller's resurrection and special-clues hooks.
  static void WireBattleController(BattleController& battle);
  // The end views and the clue item, for templates; registering twice changes nothing.
  static void RegisterComponents(platform::ComponentRegistry& registry);
};
