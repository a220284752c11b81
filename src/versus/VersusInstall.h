// VersusInstall: the versus folder's part of assembling the game.
// RegisterTypes adds the matching views' types (the game and viewlint call the
// same function); Wire installs the robots' and matchmaking's stages and the
// hooks the folder answers itself.
//
//   VersusInstall::RegisterTypes(engine);
//   VersusInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}

class VersusInstall {
 public:
  VersusInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
};
