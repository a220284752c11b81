#include "app/GameStart.h"

#include "app/GameWiring.h"
#include "foundation/GameScenes.h"

void BootGame(platform::Engine& engine, const GameStart& start) {
  GameWiring::Install(engine, start);
  GameScenes::Boot(engine);
}
