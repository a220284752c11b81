// RoomHost: the room's life, on behalf of the views. There is one room at
// most (a game); it lives from CreateRoom to BattleRelease. The battle folder
// makes rooms (RoomFactory); the host starts, ends and releases them, tracks
// the network while one is played, and saves after every release.
//
//   RoomHost* rooms = RoomHost::Instance();        // the running game's; nullptr before
//   if (rooms->CreateRoom(1, chapterId, gameId, GameType::FindLevel, BattleType::PVE, {levelId}))
//     rooms->StartGame();
//   rooms->EndGame(true);                          // scores the room
//   rooms->BattleRelease(false, false);            // back to the main view, saved
#pragma once

#include "foundation/BattleType.h"
#include "foundation/GameType.h"
#include "foundation/Hook.h"
#include "foundation/IRoomManager.h"
#include "foundation/RunningPart.h"

#include <memory>
#include <vector>

class GameClock;
class GameManager;
class SavePoints;

class RoomHost : public RunningPart<RoomHost> {
 public:
  // Makes a room for CreateRoom: built, its battle initialised and its actors
  // added (the battle folder sets it). Versus rooms with their actors are
  // made by the battle folder itself and handed over with SetRoomManager.
  static inline Hook<std::shared_ptr<IRoomManager>(int roomID, int chapterId, int chapterGameId,
                                                   GameType gameType, BattleType battleType,
                                                   const std::vector<int>& levelId)>
      RoomFactory;

  // `game` is handed to the room slots; `clock` pings while a room plays;
  // `saves` writes after a release.
  RoomHost(GameManager& game, GameClock& clock, SavePoints& saves);

  // Makes the current room; false (an error in the log) when a room is in
  // play already, which stays as it is: there is one room at most.
  bool CreateRoom(int roomID, int chapterId, int chapterGameId, GameType gameType, BattleType battleType,
                  const std::vector<int>& levelId);
  void RestartGame(int chapterId, int chapterGameId, int levelID, GameType gameType);
  void StartGame();
  void EndGame(bool isResult);
  void BattleRelease(bool isShowOpera, bool isExit);
  // The exit flag of the release in progress, for the closing-dialogue stage it leads into.
  bool IsReleaseExit() const { return releaseIsExit; }

  // The current room, made by the battle folder; null between games.
  const std::shared_ptr<IRoomManager>& RoomManager() const { return roomManager; }
  void SetRoomManager(std::shared_ptr<IRoomManager> room) { roomManager = std::move(room); }
  // -1 outside a versus game, 1 while its battle runs or after a loss, 0 after a win.
  int LastBattleResultValue() const;

 private:
  GameManager& game;
  GameClock& clock;
  SavePoints& saves;
  std::shared_ptr<IRoomManager> roomManager;
  bool releaseIsExit = false;
};
