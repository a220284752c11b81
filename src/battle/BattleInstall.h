// BattleInstall: the battle folder's part of assembling the game, in two
// calls. RegisterTypes adds the component and view types its templates name
// and its controllers (the game and viewlint call the same function);
// Wire installs the room factory and hands the rooms the battle's play
// (IRoomPlay: each round with its battle controller, the level ends); a
// round's controller gets the level end's offers.
//
//   BattleInstall::RegisterTypes(engine);
//   BattleInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}
class BattleController;
class IRoomPlay;

class BattleInstall {
 public:
  BattleInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
  // What the battle answers a room: its rounds and level ends (one for the game).
  static IRoomPlay& Play();
  // The battle controller's resurrection and special-clues offers.
  static void WireBattleController(BattleController& battle);
};
