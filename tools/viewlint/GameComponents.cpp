#include "GameComponents.h"

#include "app/GameWiring.h"
#include "platform/engine/EngineOptions.h"

#include <filesystem>

namespace {

platform::EngineOptions HeadlessOptions() {
  platform::EngineOptions options;
  options.headless = true;
  options.fakeText = true;
  options.clock = platform::ClockKind::Virtual;
  options.store = platform::StoreKind::Memory;
  // A tiny surface: nothing is drawn, and the templates' sprites are not looked up.
  options.windowSize = {16, 16};
  options.assetRoot = std::filesystem::temp_directory_path();
  return options;
}

}  // namespace

GameComponents::GameComponents() : engine_(std::make_unique<platform::Engine>(HeadlessOptions())) {
  Register(*engine_);
}

// The very registration the game makes while it is assembled.
void GameComponents::Register(platform::Engine& engine) {
  GameWiring::RegisterTypes(engine);
}
