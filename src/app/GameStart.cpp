#include "app/GameStart.h"

#include "platform/core/Log.h"
#include "platform/harness/FirstScene.h"

void BootGame(platform::Engine& engine, const GameStart& start) {
  if (start.playLevel)
    platform::Log::Info("level {} asked for; the game does not start levels yet", *start.playLevel);
  platform::LoadFirstScene(engine);
}
