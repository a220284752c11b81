// LoadScene: the only component of the first scene. It asks the engine to
// load the scene "Main" in single mode, which replaces the first scene. The
// request goes out in its first frame (Start), so the load happens at the end
// of that frame and never while the first scene is still being built.
//
//   engine.Scenes().RegisterScene("First", [](platform::Scene& s) {
//     s.CreateRoot("LoadScene")->AddComponent<LoadScene>();
//   });
#pragma once

#include "foundation/MonoBase.h"

class LoadScene : public MonoBase {
 public:
  static constexpr const char* ClassName = "LoadScene";
  static constexpr const char* kMainScene = "Main";

  void Start() override;
};
