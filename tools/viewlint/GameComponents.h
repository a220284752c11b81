// GameComponents: a headless engine whose component registry knows every
// component type that the game's templates may name: the engine's scene and
// interface elements, the interface framework's views and popups, the
// foundation's behaviours, and the battle, level end, story and main-view
// components. No window is opened: the engine draws offscreen and measures
// text with the system's faces, as the game does.
//
//   GameComponents game;
//   auto problems = platform::ValidatePrefab(text, "views/UIMainView.json", game.Registry());
#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"

#include <memory>

class GameComponents {
 public:
  GameComponents();
  GameComponents(const GameComponents&) = delete;
  GameComponents& operator=(const GameComponents&) = delete;

  platform::ComponentRegistry& Registry() { return engine_->Components(); }

  // Adds the game's own types to an engine's registry (which already holds the
  // engine's); what is registered already stays as it is.
  static void Register(platform::Engine& engine);

 private:
  std::unique_ptr<platform::Engine> engine_;
};
