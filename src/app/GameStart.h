// GameStart: what the command line asks of the game once the engine runs,
// and the one call through which the game boots: every folder's stages are
// registered and wired (GameWiring) and the first scene is loaded, so the boot runs over
// the next frames.
//
//   platform::Engine engine(options);
//   BootGame(engine, GameStart{.playLevel = 101});   // boots, then plays chapter game 101
#pragma once

#include <optional>

namespace platform {
class Engine;
}

struct GameStart {
  // --play-level: a chapter game whose find level starts as soon as the boot is over.
  std::optional<int> playLevel;
};

void BootGame(platform::Engine& engine, const GameStart& start);
