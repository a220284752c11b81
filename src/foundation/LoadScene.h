// LoadScene: the only component of the first scene. When created it asks the
// engine to load the scene "Main" in single mode, which replaces the first scene.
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

  void Awake() override;
};
