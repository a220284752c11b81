// NewPlayerInstall: the seven-day sign-in and the new-player guide in the
// game. RegisterTypes adds their views, the day cell and their controllers
// (saved as "SevenDayController" and "GuideManager"); Wire installs the two
// start stages. At start the sign-in counts the day and opens while a reward
// waits; the first start-of-game guide not completed waits for the sign-in
// to close (and for any game being played to end) before its first step.
//
//   NewPlayerInstall::RegisterTypes(engine);   // from MetaInstall::RegisterTypes
//   NewPlayerInstall::Wire();                  // from MetaInstall::Wire, once
#pragma once

namespace platform {
class Engine;
}

class NewPlayerInstall {
 public:
  NewPlayerInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
};
