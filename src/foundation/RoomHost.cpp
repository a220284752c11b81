/*
 * Holds the current room and takes it from creation through start and end to release, telling the
 * room, the event listeners and the network clock at each turn. EndGame only scores the room; it
 * stays held, so its result can still be read until BattleRelease drops it and saves.
 */
#include "foundation/RoomHost.h"

#include "foundation/EventManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "foundation/SavePoints.h"
#include "platform/core/Log.h"

RoomHost::RoomHost(GameManager& game, GameClock& clock, SavePoints& saves)
    : game(game), clock(clock), saves(saves) {}

bool RoomHost::CreateRoom(int roomID, int chapterId, int chapterGameId, GameType gameType, BattleType battleType,
                          const std::vector<int>& levelId) {
  if (!RoomFactory) {
    // Empty stage until the battle folder installs its room factory.
    platform::Log::Info(
        "GameManager: CreateRoom(room {}, chapter {}, game {}, type {}, battle {}) is an empty stage", roomID,
        chapterId, chapterGameId, static_cast<int>(gameType), static_cast<int>(battleType));
    return false;
  }
  if (roomManager) {
    // One room at most: the room in play stays as it is, and the new one is not made (nor its power charged).
    platform::Log::Error(
        "GameManager: CreateRoom(chapter {}, game {}, type {}, battle {}) while a room is in play; refused",
        chapterId, chapterGameId, static_cast<int>(gameType), static_cast<int>(battleType));
    return false;
  }
  roomManager = RoomFactory(roomID, chapterId, chapterGameId, gameType, battleType, levelId);
  return roomManager != nullptr;
}

void RoomHost::RestartGame(int chapterId, int chapterGameId, int levelID, GameType gameType) {
  // Refused while the old room is still held, and then nothing starts: BattleRelease has to come
  // first.
  if (CreateRoom(1, chapterId, chapterGameId, gameType, BattleType::PVE, {levelID})) StartGame();
}

void RoomHost::StartGame() {
  if (roomManager) roomManager->StartGame();
  EventManager::TriggerActionOnStartGame();
  clock.StartGetSeverTime();
}

void RoomHost::EndGame(bool isResult) {
  if (!roomManager) return;
  roomManager->BattleEnd(isResult);
  EventManager::TriggerActionOnBattleEnd();
}

void RoomHost::BattleRelease(bool isShowOpera, bool isExit) {
  clock.EndGetSeverTime();
  // Set before any hook runs, so that each can read it through IsReleaseExit.
  releaseIsExit = isExit;
  // This second reference keeps the room alive to the end of the block, even if a hook or listener
  // replaces roomManager.
  if (std::shared_ptr<IRoomManager> room = roomManager) {
    if (room->GetBattleType() == BattleType::PVP) {
      if (room->GetGameResult() == GameResult::Lose) GameBoot::RunHook(GameStage::StartMatchingCD, game);
      GameBoot::RunHook(GameStage::RefreshRank, game);
      GameBoot::CheckRankReward(game);
    }
    EventManager::TriggerActionOnBattleRelease();
    room->BattleRelease(isShowOpera, isExit);
    // Dropped before the closing hook below, so a stage that creates the next room from there is
    // not refused.
    roomManager.reset();
    saves.SaveNow("the released room");
  }
  GameBoot::RunHook(isShowOpera ? GameStage::ShowOperaBack : GameStage::BackToMainView, game);
}

int RoomHost::LastBattleResultValue() const {
  if (!roomManager || roomManager->GetBattleType() != BattleType::PVP) return -1;
  if (!roomManager->IsBattleEnd()) return 1;
  // Any result other than Lose counts as 0.
  return roomManager->GetGameResult() == GameResult::Lose ? 1 : 0;
}
