// BattleInstall: the battle folder's part of assembling the game, in two
// calls. RegisterTypes adds the component and view types its templates name
// and its controllers (the game and viewlint call the same function);
// Wire installs the room factory and the hooks the battle sets on itself:
// the battle view a round opens, the level end and its offers.
//
//   BattleInstall::RegisterTypes(engine);
//   BattleInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}
class BattleController;

class BattleInstall {
 public:
  BattleInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
  // The battle controller's resurrection and special-clues offers.
  static void WireBattleController(BattleController& battle);
};
