// GameWiring: the whole game's assembly in one place. Every folder's boot
// stages, hooks, controllers and view types are installed here, in the order
// the boot needs them, before the engine's first frame:
//
//   platform::Engine engine(options);
//   GameWiring::Install(engine, GameStart{});   // stages and types, nothing runs yet
//   GameScenes::Boot(engine);                    // "First" loads "Main", GameManager boots
//
// The boot then shows the loading view, registers the tables, restores the
// controllers and the profile, preloads the views, opens the main view and
// closes the loading view. With GameStart::playLevel the chapter game's find
// level starts as soon as the loading view closes.
#pragma once

#include "app/GameStart.h"

namespace platform {
class Engine;
}

class GameWiring {
 public:
  GameWiring() = delete;

  static void Install(platform::Engine& engine, const GameStart& start);

 private:
  static void InstallFolders(platform::Engine& engine, const GameStart& start);
  static void InstallStory();
  static void InstallBootStages(const GameStart& start);
  static void InstallRooms();
  static void InstallVersus();
};
