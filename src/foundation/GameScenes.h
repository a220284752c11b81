// GameScenes: the game's two scenes and the spine's prefab components, put
// into an engine before the first frame.
//
//   platform::Engine engine(options);
//   GameScenes::Register(engine);             // components, "First" and "Main"
//   engine.Scenes().LoadScene(GameScenes::kFirstScene);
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

  static void Register(platform::Engine& engine);
  // Register, then load "First": the game boots over the next frames.
  static void Boot(platform::Engine& engine);
  // ButtonPress, AutoToggle, AutoToggleObj, UIGray, AutoDeSpawn. Sprite names
  // resolve through `ui` when given.
  static void RegisterComponents(platform::ComponentRegistry& registry, platform::UiContext* ui);
};
