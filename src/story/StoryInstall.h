// StoryInstall: the story folder's part of assembling the game. RegisterTypes
// adds the story's and the dialogue's view and item types and their two
// controllers (the game and viewlint call the same function); Wire installs
// the opera stages (the battle a finished opening starts, the closing dialogue
// after a released room) and the chapter card's way into the dialogue flow.
//
//   StoryInstall::RegisterTypes(engine);
//   StoryInstall::Wire();      // once; a second call throws an InstallError
#pragma once

namespace platform {
class Engine;
}

class StoryInstall {
 public:
  StoryInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
};
