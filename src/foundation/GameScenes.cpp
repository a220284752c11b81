/*
 * Assembles the game's two scenes in code and ties prefab property names to component fields.
 * Register hands the engine one builder function per scene name, and Boot then asks for the first
 * scene, whose LoadScene component carries the start onward. Component types are a separate step
 * that Boot does not take, so RegisterComponents has to be called as well.
 */
#include "foundation/GameScenes.h"

#include "foundation/AutoDeSpawn.h"
#include "foundation/AutoToggle.h"
#include "foundation/AutoToggleObj.h"
#include "foundation/ButtonPress.h"
#include "foundation/GameManager.h"
#include "foundation/LoadScene.h"
#include "foundation/UIGray.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiContext.h"

namespace {

void BuildFirst(platform::Scene& scene) {
  scene.CreateRoot(LoadScene::ClassName)->AddComponent<LoadScene>();
}

void BuildMain(platform::Scene& scene) {
  platform::Node* canvas = scene.CreateRoot("Canvas");
  platform::Node* uiRoot = canvas->CreateChild("UIRoot");
  platform::Node* popupRoot = canvas->CreateChild("PopupRoot");
  platform::Node* cutScenesRoot = canvas->CreateChild("CutScenesRoot");
  // Each fills its parent exactly, so the views get the reference canvas's size.
  for (platform::Node* root : {canvas, uiRoot, popupRoot, cutScenesRoot}) {
    root->Transform().SetAnchors({0, 0}, {1, 1});
    root->Transform().SetSizeDelta({0, 0});
  }
  // Wired while inactive, so that Awake (and the boot) sees the roots.
  platform::Node* holder = scene.CreateRoot(GameManager::ClassName);
  holder->SetActive(false);
  auto* game = holder->AddComponent<GameManager>();
  game->UIRoot = uiRoot;
  game->PopupRoot = popupRoot;
  game->CutScenesRoot = cutScenesRoot;
  // Any further field that the boot reads has to be assigned above this line.
  holder->SetActive(true);
}

// Answers null without a context or with an empty name, so neither case reaches the sprite lookup.
platform::SpriteRef Resolve(platform::UiContext* ui, const std::string& name) {
  return ui && !name.empty() ? ui->ResolveSprite(name) : nullptr;
}

}  // namespace

void GameScenes::Register(platform::Engine& engine) {
  engine.Scenes().RegisterScene(kFirstScene, BuildFirst);
  engine.Scenes().RegisterScene(kMainScene, BuildMain);
}

void GameScenes::Boot(platform::Engine& engine) {
  // The scene names have to be known before one of them is loaded.
  Register(engine);
  engine.Scenes().LoadScene(kFirstScene);
}

void GameScenes::RegisterComponents(platform::ComponentRegistry& registry, platform::UiContext* ui) {
  // These values sit inside the nested buttonState, so each goes through a setter instead of a
  // member pointer. The sprite setters keep the raw `ui` pointer, so a context passed here must
  // live as long as the setters can run.
  registry.Register<ButtonPress>(ButtonPress::ClassName)
      .Setter<float>("offNormal", [](ButtonPress& c, float v) { c.buttonState.offNormal = v; })
      .Setter<float>("offPress", [](ButtonPress& c, float v) { c.buttonState.offPress = v; })
      .Setter<float>("Alpha", [](ButtonPress& c, float v) { c.buttonState.Alpha = v; })
      .Setter<std::string>(
          "Normal", [ui](ButtonPress& c, const std::string& v) { c.buttonState.Normal = Resolve(ui, v); })
      .Setter<std::string>(
          "Press", [ui](ButtonPress& c, const std::string& v) { c.buttonState.Press = Resolve(ui, v); });
  // The checkmark is kept as path text, while the two sprites are resolved as soon as their names
  // are set.
  registry.Register<AutoToggle>(AutoToggle::ClassName)
      .Property("picCheckmark", &AutoToggle::picCheckmarkPath)
      .Setter<std::string>("select", [ui](AutoToggle& c, const std::string& v) { c.select = Resolve(ui, v); })
      .Setter<std::string>("unselect",
                           [ui](AutoToggle& c, const std::string& v) { c.unselect = Resolve(ui, v); });
  // The same two keys as AutoToggle's, but stored here as path text, so no context is needed.
  registry.Register<AutoToggleObj>(AutoToggleObj::ClassName)
      .Property("select", &AutoToggleObj::selectPath)
      .Property("unselect", &AutoToggleObj::unselectPath);
  registry.Register<UIGray>(UIGray::ClassName);
  registry.Register<AutoDeSpawn>(AutoDeSpawn::ClassName).Property("time", &AutoDeSpawn::time);
}
