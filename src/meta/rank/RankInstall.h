// RankInstall: the season's part of assembling the game: the rank page and
// the reward view's types, the rank controller, the 对战 tab that opens the
// page, the season's boot hooks, and what matchmaking asks of the page and of
// the curtain. MetaInstall calls it.
//
//   RankInstall::RegisterTypes(engine);
//   RankInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}
class RankController;

class RankInstall {
 public:
  RankInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();

  // The registry's rank controller; nullptr before the registry exists.
  static RankController* Rank();
};
