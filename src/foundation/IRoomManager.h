// IRoomManager: what the spine needs of a room (one game), so that RoomHost
// can start, end, release and save around it without knowing the battle code.
// The battle folder's RoomManager implements it and hands rooms to
// RoomHost::SetRoomManager.
//
//   class RoomManager : public IRoomManager { ... };
//   RoomHost::Instance()->SetRoomManager(std::make_shared<RoomManager>(...));
#pragma once

#include "foundation/BattleType.h"
#include "foundation/GameResult.h"

class IRoomManager {
 public:
  virtual ~IRoomManager() = default;

  virtual BattleType GetBattleType() const = 0;
  virtual bool IsBattleEnd() const = 0;
  virtual GameResult GetGameResult() const = 0;

  // Starts the room's battle routine; not waited for.
  virtual void StartGame() = 0;
  virtual void BattleEnd(bool isResult) = 0;
  virtual void BattleRelease(bool isShowOpera, bool isExit) = 0;
  // The room's battle manager catches up on time spent away; nothing without one.
  virtual void OffLine(int seconds) = 0;
};
