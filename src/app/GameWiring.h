// GameWiring: the game assembled from its folders, before the engine's first
// frame, in two steps every folder offers:
//
//   GameWiring::RegisterTypes(engine);   // component and view types of every folder
//   GameWiring::Wire(engine, start);     // every folder's boot stages and hooks, each once
//   GameScenes::Boot(engine);            // "First" loads "Main", GameManager boots
//
// viewlint calls the same RegisterTypes, so no list of types is kept twice.
// The boot then shows the loading view, registers the tables, restores the
// controllers and the profile, preloads the views, opens the main view and
// closes the loading view. With GameStart::playLevel the chapter game's find
// level starts as soon as the boot is over.
#pragma once

#include "app/GameStart.h"

namespace platform {
class Engine;
}

class GameWiring {
 public:
  GameWiring() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire(platform::Engine& engine, const GameStart& start);
};
