// UIInstall: the interface folder's part of assembling the game.
// RegisterTypes adds the interface's component and view types (the game and
// viewlint call the same function). Wire installs the boot stages of the
// interface: the loading view shown while the tables load, the interface
// roots handed to UIManager, the preloaded views and the loading view's
// close; and it shows the profile's received-item boxes as popup boxes.
//
//   UIInstall::RegisterTypes(engine);
//   UIInstall::Wire(engine);      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}

class UIInstall {
 public:
  UIInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire(platform::Engine& engine);
};
