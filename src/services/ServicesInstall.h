// ServicesInstall: the services folder's part of assembling the game.
// RegisterTypes adds the video overlay's type (the game and viewlint call the
// same function). Wire starts SDKManager in the first boot stage with the
// settings file's keys and addresses, waits for the remote settings before
// the loading view closes, reports "GameStart" at the end of the boot, and
// connects every lower folder's analytics and video hook, one line each:
//
//   ServicesInstall::RegisterTypes(engine);
//   ServicesInstall::Wire();   // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}

class ServicesInstall {
 public:
  ServicesInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
};
