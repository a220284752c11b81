// SavePoints: what the game writes to the preference store and when. State
// lives in memory; it is written at the save points only: the application
// going to the background, quitting, a released room, and whatever the player
// was just paid or credited (a won match or game, a purchase, a sign-in
// claim), each one transaction.
//
//   SavePoints::SavePoint("a purchase with gold");   // written and flushed now
//
// SaveData writes the saved controllers, then the profile and matchmaking
// (their slots), in that order; nothing before the controller registry
// exists. The ranking store is never written.
#pragma once

#include "foundation/RunningPart.h"

#include <memory>

class ControllerManager;
class GameClock;
class GameManager;

class SavePoints : public RunningPart<SavePoints> {
 public:
  // `registry` is the game's controller registry (empty until the boot builds
  // it), `clock` writes the time of each save point.
  SavePoints(GameManager& game, const std::unique_ptr<ControllerManager>& registry, GameClock& clock);

  // A save point of its own, written and flushed now: what the player was
  // just paid or credited outlives a kill. `what` names it in the log.
  // Nothing before the boot has restored the documents, nor without a game.
  static void SavePoint(const char* what);

  void SaveData();
  // SaveData and the time it was made, then the store's flush: one transaction on disk.
  void SaveNow(const char* what);

 private:
  GameManager& game;
  const std::unique_ptr<ControllerManager>& registry;
  GameClock& clock;
};
