#include "GameComponents.h"

#include "app/GameWiring.h"
#include "platform/assets/Sprite.h"
#include "platform/engine/EngineOptions.h"
#include "platform/ui/UiContext.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace {

platform::EngineOptions HeadlessOptions() {
  platform::EngineOptions options;
  options.headless = true;
  // The faces the game draws with: the text-box rule measures as the game does.
  options.fakeText = false;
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
  // Templates are laid out, never drawn: every picture they name is one blank sprite.
  auto blank = std::make_shared<const platform::Sprite>();
  engine_->Ui().SetSpriteResolver([blank](std::string_view) { return blank; });
}

// The very registration the game makes while it is assembled.
void GameComponents::Register(platform::Engine& engine) {
  GameWiring::RegisterTypes(engine);
}
