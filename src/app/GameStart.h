// GameStart: what the command line asks of the game once the engine runs,
// and the one hook through which the game boots. Until the game's own boot
// lands, BootGame loads the first scene of the harness (the demo views).
//
//   platform::Engine engine(options);
//   BootGame(engine, GameStart{.playLevel = 1001});
#pragma once

#include <optional>

namespace platform {
class Engine;
}

struct GameStart {
  // --play-level: a level to play straight away (not used yet).
  std::optional<int> playLevel;
};

void BootGame(platform::Engine& engine, const GameStart& start);
