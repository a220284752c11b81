// MetaInstall: the meta folder's part of assembling the game. RegisterTypes
// adds the main view's, the player card's, the heads' and the pause box's
// types (the game and viewlint call the same function); Wire installs the
// main view's boot stage, the way back to it after a game, and the hooks of
// the lower folders that open or close it. The shop, store and power parts
// come with them (ShopInstall).
//
//   MetaInstall::RegisterTypes(engine);
//   MetaInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}

class MetaInstall {
 public:
  MetaInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
  // Opens the main view (not waited for): after a game, and for the game's services.
  static void OpenMainView();
  // Closes it: a game takes the screen.
  static void CloseMainView();
};
