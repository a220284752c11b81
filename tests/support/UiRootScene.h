// UiRootScene: a harness's first scene for interface tests: "Main", holding a
// 1080 x 1920 "UIRoot" whose named layers each fill it.
//
//   platform::HarnessOptions options;
//   options.firstScene = UiRootScene({"Views", "PopupRoot"});
//   UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

inline std::function<void(platform::Engine&)> UiRootScene(std::vector<std::string> layers) {
  return [layers = std::move(layers)](platform::Engine& engine) {
    engine.Scenes().RegisterScene("Main", [layers](platform::Scene& scene) {
      platform::Node* root = scene.CreateRoot("UIRoot");
      root->Transform().SetSize({1080, 1920});
      for (const std::string& layer : layers) {
        platform::Node* node = root->CreateChild(layer);
        node->Transform().SetAnchors({0, 0}, {1, 1});
        node->Transform().SetSizeDelta({0, 0});
      }
    });
    engine.Scenes().LoadScene("Main");
  };
}
