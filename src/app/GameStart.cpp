/*
 * Types are registered first, then the hooks wired, and the first scene loaded last.
 */
#include "app/GameStart.h"

#include "app/GameWiring.h"
#include "foundation/GameScenes.h"

void BootGame(platform::Engine& engine, const GameStart& start) {
  GameWiring::RegisterTypes(engine);
  GameWiring::Wire(engine, start);
  GameScenes::Boot(engine);
}
