// RoomPlayProbe: a room's play answered by the test's own functions; one left
// empty does nothing (MakeRound: no round).
//
//   RoomPlayProbe play;
//   RoomManager::UsePlay(&play);           // rooms made from now on
//   play.setLevelEndComplete = [&](RoomManager&, bool complete) { ... };
#pragma once

#include "battle/room/IRoomPlay.h"
#include "battle/room/IScoreRound.h"

#include <functional>
#include <memory>

struct RoomPlayProbe final : IRoomPlay {
  std::function<platform::Task<std::unique_ptr<IScoreRound>>(RoomManager&)> makeRound;
  std::function<void()> roundNotPrepared;
  std::function<void(RoomManager&, bool)> setLevelEndComplete;
  std::function<platform::Task<void>()> openLevelEndView;
  std::function<void(const SearchLevelEndData&)> setSearchLevelEnd;

  platform::Task<std::unique_ptr<IScoreRound>> MakeRound(RoomManager& room) override {
    if (makeRound) return makeRound(room);
    return NoRound();
  }
  void RoundNotPrepared() override {
    if (roundNotPrepared) roundNotPrepared();
  }
  void SetLevelEndComplete(RoomManager& room, bool isComplete) override {
    if (setLevelEndComplete) setLevelEndComplete(room, isComplete);
  }
  platform::Task<void> OpenLevelEndView() override {
    if (openLevelEndView) return openLevelEndView();
    return Nothing();
  }
  void SetSearchLevelEnd(const SearchLevelEndData& end) override {
    if (setSearchLevelEnd) setSearchLevelEnd(end);
  }
  platform::Task<void> OpenSearchLevelEndView() override { return Nothing(); }

 private:
  static platform::Task<std::unique_ptr<IScoreRound>> NoRound() { co_return nullptr; }
  static platform::Task<void> Nothing() { co_return; }
};
