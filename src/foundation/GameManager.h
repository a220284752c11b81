// GameManager: the spine of the game. The one long-lived component of the
// "Main" scene, and a thin face over the parts that each own one thing:
//
//   GameBoot    the boot's slots, the boot in progress (GameBoot.h)
//   GameClock   GameTime, the server ping, the network state, the time away (GameClock.h)
//   SavePoints  what is written to the store and when (SavePoints.h)
//   RoomHost    the room's life: create, start, end, release (RoomHost.h)
//
// Init is the boot sequence itself, in order; the rest forwards to the parts.
// Callers include the part they use and reach it through its Instance():
//
//   RoomHost::Instance()->EndGame(true);
//   platform::DateTime now = GameClock::Instance()->GameTime;
//   SavePoints::SavePoint("a sign-in claim");
//
// Instance() only finds the manager of the "Main" scene: it never makes one,
// so a lookup never starts a boot (nullptr before "Main" is loaded).
#pragma once

#include "foundation/ControllerManager.h"
#include "foundation/GameBoot.h"
#include "foundation/GameClock.h"
#include "foundation/GameServices.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "foundation/SingletonMono.h"
#include "platform/engine/RoutineScope.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <source_location>
#include <string>
#include <vector>

class GameManager : public SingletonMono<GameManager> {
 public:
  static constexpr const char* ClassName = "GameManager";
  static constexpr const char* kOfflineTimeKey = GameClock::kOfflineTimeKey;

  using BootStage = GameBoot::BootStage;
  using StageHook = GameBoot::StageHook;
  // The boot's slots (GameBoot) and the room factory (RoomHost), for tests
  // and tools that assemble a game of their own.
  static void InstallStage(GameStage stage, BootStage body,
                           std::source_location at = std::source_location::current()) {
    GameBoot::InstallStage(stage, std::move(body), at);
  }
  static void InstallHook(GameStage stage, StageHook hook,
                          std::source_location at = std::source_location::current()) {
    GameBoot::InstallHook(stage, std::move(hook), at);
  }
  static constexpr auto& RoomFactory = RoomHost::RoomFactory;
  // Empties every slot, the room factory and the services (back to the
  // null ones), or one slot: what assembling a game installed in foundation.
  static void ClearStages() {
    GameBoot::ClearStages();
    RoomHost::RoomFactory = {};
    GameServices::Reset();
  }
  static void ClearStage(GameStage stage) { GameBoot::ClearStage(stage); }

  // The manager of the "Main" scene; nullptr before it exists. Never makes one.
  static GameManager* Instance() { return Current(); }

  // --- lifecycle ---
  void Awake() override;
  void Update(float deltaTime) override;
  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // --- boot ---
  platform::Task<void> Init();
  platform::Task<void> PreLoadViews();
  bool IsInit() const { return boot.IsInit(); }
  bool IsBootDone() const { return boot.IsBootDone(); }
  ControllerManager* GetControllerManager() const { return controllerManager.get(); }

  // --- rooms ---
  bool CreateRoom(int roomID, int chapterId, int chapterGameId, GameType gameType, BattleType battleType,
                  const std::vector<int>& levelId) {
    return rooms.CreateRoom(roomID, chapterId, chapterGameId, gameType, battleType, levelId);
  }
  void RestartGame(int chapterId, int chapterGameId, int levelID, GameType gameType) {
    rooms.RestartGame(chapterId, chapterGameId, levelID, gameType);
  }
  void StartGame() { rooms.StartGame(); }
  void EndGame(bool isResult) { rooms.EndGame(isResult); }
  void BattleRelease(bool isShowOpera, bool isExit) { rooms.BattleRelease(isShowOpera, isExit); }
  bool IsReleaseExit() const { return rooms.IsReleaseExit(); }
  const std::shared_ptr<IRoomManager>& RoomManager() const { return rooms.RoomManager(); }
  void SetRoomManager(std::shared_ptr<IRoomManager> room) { rooms.SetRoomManager(std::move(room)); }
  int LastBattleResultValue() const { return rooms.LastBattleResultValue(); }

  // --- clock, network and saving ---
  void CheckRankReward() { GameBoot::CheckRankReward(*this); }
  void CheckOffLine() { clock.CheckOffLine(); }
  bool GetOffLineTime() { return clock.GetOffLineTime(); }
  void SaveData() { saves.SaveData(); }
  void StartGetSeverTime() { clock.StartGetSeverTime(); }
  void EndGetSeverTime() { clock.EndGetSeverTime(); }
  void GetSeverTime() { clock.GetSeverTime(); }
  bool IsHaveNet() const { return clock.IsHaveNet(); }
  void SetIsHaveNet(bool value) { clock.SetIsHaveNet(value); }
  bool IsLoginNotNetWork() const { return clock.IsLoginNotNetWork(); }
  bool IsStartGetSever() const { return clock.IsStartGetSever(); }
  int OfflineSeconds() const { return clock.OfflineSeconds(); }
  platform::DateTime RewardTime() const { return clock.RewardTime(); }
  platform::DateTime LatestTimeSeen() const { return clock.LatestTimeSeen(); }
  static bool NetAvailable() { return GameClock::NetAvailable(); }

  // --- forwarding to the event bus ---
  void InvokeOnEliminateActor(const std::vector<int>& listActor);
  void InvokeOnStartBattle();
  void InvokeOnSelectPlayer(bool isCanSelect);
  void InvokeOnSelectPlayerResult(bool isSelect, int actorId);

  void OnActionOnOperaFrontComplate(int chapterId, int chapterGameId, int levelID);
  void OnActionOnStartSearchGame(int chapterId);
  void OnActionOnHaveNetChange(bool isHaveNet) { clock.OnActionOnHaveNetChange(isHaveNet); }

  platform::NodeRef UIRoot;
  platform::NodeRef PopupRoot;
  platform::NodeRef CutScenesRoot;

 private:
  std::unique_ptr<ControllerManager> controllerManager;
  GameBoot boot;
  GameClock clock{*this, boot};
  SavePoints saves{*this, controllerManager, clock};
  RoomHost rooms{*this, clock, saves};
  bool subscribedNet = false;

 public:
  // The clock's fields, under the names the game has always read them by.
  platform::DateTime& LastOfflineTime = clock.LastOfflineTime;
  platform::DateTime& GameTime = clock.GameTime;
  float& pingTime = clock.pingTime;

 private:
  // The boot routine (GameBoot::Run over Init), started in Awake; the last
  // member, so it stops before the parts it uses go.
  platform::RoutineScope routines;
};
