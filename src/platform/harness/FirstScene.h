// FirstScene: the scene a harness or the game program starts with until the
// game plugs in its own boot. It registers "Main" and loads it: the demo
// views ("Prefab/Demo/*.prefab" under the asset root) when the asset tree
// has them, else an empty interface root "UIRoot".
//
//   platform::LoadFirstScene(engine);
//   engine.Scenes().ActiveScene()->Find("UIRoot");
#pragma once

#include <filesystem>

namespace platform {

class Engine;

inline constexpr const char* kDemoViewFolder = "Assets/ResourcesTemp/Prefab/Demo";

void LoadFirstScene(Engine& engine);

}  // namespace platform
