// PlayLevelBoot: the boot stages a game needs to go straight into one find
// level, as the retry from an end view does: the tables, the interface root,
// the player's profile, the battle controller and the room's battle view.
// Once the boot is over, the chapter game's level is created and started.
// The game program's --play-level and the battle's end-to-end tests use it.
//
//   PlayLevelBoot::Install(101);                 // before the engine's first frame
//   GameScenes::Boot(engine);                    // GameManager boots, then level 101 starts
//
//   PlayLevelBoot::Install(std::nullopt);        // the same stages, no level started
//   PlayLevelBoot::PlayChapterGame(101);         // later, from a booted game
#pragma once

#include <optional>

class PlayerInfo;

class PlayLevelBoot {
 public:
  PlayLevelBoot() = delete;

  // Installs the stages on GameManager and the hooks on the room; the level
  // (a ChapterGame id) starts when the boot is done.
  static void Install(std::optional<int> chapterGameId);
  // Makes and starts an alone room for the chapter game's find level; false
  // (logged) for an unknown chapter game.
  static bool PlayChapterGame(int chapterGameId);
  // The profile the stages restored; nullptr before.
  static PlayerInfo* Player();
};
