/*
 * Asks the running engine for the main scene on start; without an engine it logs an error and
 * stays.
 */
#include "foundation/LoadScene.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

void LoadScene::Start() {
  MonoBase::Start();
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) {
    platform::Log::Error("LoadScene: no engine runs; {} is not loaded", kMainScene);
    return;
  }
  engine->Scenes().LoadScene(kMainScene);
}
