// PlayLevelBoot: goes straight into one chapter game's find level, as the
// retry from an end view does: an alone room through GameManager.CreateRoom,
// started at once. The game program's --play-level calls it once the boot is
// over (GameStage::BootDone); the battle's end-to-end tests too.
//
//   PlayLevelBoot::PlayChapterGame(101);         // from a booted game
#pragma once

class PlayLevelBoot {
 public:
  PlayLevelBoot() = delete;

  // Makes and starts an alone room for the chapter game's find level; false
  // (logged) for an unknown chapter game or before the boot made GameManager.
  static bool PlayChapterGame(int chapterGameId);
};
