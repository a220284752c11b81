// GameScenes: the game's two scenes and the spine's prefab components, put
// into an engine before the first frame.
//
//   platform::Engine engine(options);
//   GameScenes::RegisterComponents(engine.Components(), &engine.Ui());  // once, from GameWiring::RegisterTypes
//   GameScenes::Boot(engine);                 // "First" and "Main", then load "First"
//   engine.Run();
//
// "First" holds only LoadScene, which loads "Main". "Main" holds the
// GameManager (its Awake starts the boot) and the interface roots UIRoot,
// PopupRoot and CutScenesRoot under "Canvas".
#pragma once

namespace platform {
class ComponentRegistry;
class Engine;
class UiContext;
}  // namespace platform

class GameScenes {
 public:
  static constexpr const char* kFirstScene = "First";
  static constexpr const char* kMainScene = "Main";

  // The scenes "First" and "Main" (no component types: those are registered
  // once, with every folder's, by RegisterComponents).
  static void Register(platform::Engine& engine);
  // Register, then load "First": the game boots over the next frames.
  static void Boot(platform::Engine& engine);
  // ButtonPress, AutoToggle, AutoToggleObj, UIGray, AutoDeSpawn. Sprite names
  // resolve through `ui` when given.
  static void RegisterComponents(platform::ComponentRegistry& registry, platform::UiContext* ui);
};
