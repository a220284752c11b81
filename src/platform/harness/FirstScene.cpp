/*
 * Builds a starting scene from the prefab files found in the demo folder. When the registered
 * builder runs, it lists the files, then loads, parses and instantiates each under one root,
 * skipping those that fail. It holds the engine by reference, so the engine must outlive it.
 */
#include "platform/harness/FirstScene.h"

#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Prefab.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace {

std::vector<std::string> DemoAddresses(const std::filesystem::path& root) {
  std::vector<std::string> addresses;
  std::error_code error;
  // With an error code, a missing folder gives an empty range instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(root / kDemoViewFolder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".prefab")
      addresses.push_back(std::string(kDemoViewFolder) + "/" + entry.path().filename().string());
  // Directory order is unspecified; sorting gives the views the same order on each run.
  std::sort(addresses.begin(), addresses.end());
  return addresses;
}

void BuildMain(Engine& engine, Scene& scene) {
  Node* uiRoot = scene.CreateRoot("UIRoot");
  uiRoot->Transform().SetAnchors({0, 0}, {1, 1});
  for (const std::string& address : DemoAddresses(engine.Assets().Root().Directory())) {
    auto text = engine.Assets().Load<std::string>(address);
    if (!text.Ok()) continue;
    auto prefab = Prefab::Parse(*text.value, address, engine.Components());
    if (prefab) prefab->Instantiate(*uiRoot);
  }
}

}  // namespace

void LoadFirstScene(Engine& engine) {
  engine.Scenes().RegisterScene("Main", [&engine](Scene& scene) { BuildMain(engine, scene); });
  engine.Scenes().LoadScene("Main");
}

}  // namespace platform
