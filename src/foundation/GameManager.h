// GameManager: the spine of the game. The one long-lived component of the
// "Main" scene: it runs the boot sequence, keeps the game clock (GameTime),
// polls the server time during games, measures the time spent away, saves at
// the save points (pause, quit, released room) and runs the room operations.
//
//   GameManager* game = GameManager::Instance();
//   game->StartGame();
//   platform::DateTime now = game->GameTime;
//
// Boot stages that belong to later folders (tables, views, profile, robots,
// matching, season, power, sign-in, SDKs, purchasing) are slots named by
// GameStage: the folder that owns the class a stage boots installs its body
// once, before the boot; a second install throws an InstallError naming both
// installers. A slot left empty logs "(empty stage)" and the sequence goes
// on. Every boot stage logs its number and name, so the log shows the order:
//
//   GameManager::InstallStage(GameStage::RegisterDataModule,
//                             [](GameManager&) -> platform::Task<void> { co_await ...; });
//   GameManager::InstallHook(GameStage::PlayerInfoInit, [](GameManager& game) { ... });
//
// Hooks with an argument read it from the manager (OfflineSeconds() during
// the offline stages). A stage that throws ends the boot there: isInit stays
// false and the failure is in the log.
//
// Instance() only finds the manager of the "Main" scene: it never makes one,
// so a lookup never starts a boot (nullptr before "Main" is loaded).
#pragma once

#include "foundation/ControllerManager.h"
#include "foundation/GameStages.h"
#include "foundation/Hook.h"
#include "foundation/IRoomManager.h"
#include "foundation/SingletonMono.h"
#include "platform/core/DateTime.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

class GameManager : public SingletonMono<GameManager> {
 public:
  static constexpr const char* ClassName = "GameManager";
  // The literal key of the last pause's time (not PlayerPrefsKey::OffLineTimeKey).
  static constexpr const char* kOfflineTimeKey = "OfflineTime";

  using BootStage = std::function<platform::Task<void>(GameManager&)>;
  using StageHook = std::function<void(GameManager&)>;

  // Fills a slot once; a second install of the same slot throws an InstallError.
  static void InstallStage(GameStage stage, BootStage body,
                           std::source_location at = std::source_location::current());
  static void InstallHook(GameStage stage, StageHook hook,
                          std::source_location at = std::source_location::current());
  static bool IsInstalled(GameStage stage);
  // Makes a room for CreateRoom: built, its battle initialised and its actors
  // added (the battle folder sets it). Versus rooms with their actors are
  // made by the battle folder itself and handed over with SetRoomManager.
  static inline Hook<std::shared_ptr<IRoomManager>(int roomID, int chapterId, int chapterGameId,
                                                   GameType gameType, BattleType battleType,
                                                   const std::vector<int>& levelId)>
      RoomFactory;
  // Empties every slot, or one: for tests, which assemble a game per test
  // and may put a stand-in in one slot.
  static void ClearStages();
  static void ClearStage(GameStage stage) { SlotOf(stage) = {}; }

  // The manager of the "Main" scene; nullptr before it exists. Never makes one.
  static GameManager* Instance() { return ExistingInstance(); }

  // --- lifecycle ---
  void Awake() override;
  void Update(float deltaTime) override;
  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // --- boot ---
  // The exit status of a game whose boot failed, whatever closes it.
  static constexpr int kBootFailedExitCode = 3;
  platform::Task<void> Init();
  // Why the boot stopped, or "" while it has not.
  const std::string& BootFailure() const { return bootFailure; }
  platform::Task<void> PreLoadViews();

  // --- rooms ---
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

  // --- clock, network and saving ---
  void CheckRankReward();
  void CheckOffLine();
  bool GetOffLineTime();
  void SaveData();
  // A save point of its own, written and flushed now: what the player was
  // just paid or credited (a won match or game, a purchase, a sign-in claim)
  // outlives a kill. `what` names it in the log. Nothing before the boot has
  // restored the documents, nor without a manager.
  static void SavePoint(const char* what);
  void StartGetSeverTime() { isStartGetSever = true; }
  void EndGetSeverTime() { isStartGetSever = false; }
  void GetSeverTime();
  // -1 outside a versus game, 1 while its battle runs or after a loss, 0 after a win.
  int LastBattleResultValue() const;

  void InvokeOnEliminateActor(const std::vector<int>& listActor);
  void InvokeOnStartBattle();
  void InvokeOnSelectPlayer(bool isCanSelect);
  void InvokeOnSelectPlayerResult(bool isSelect, int actorId);

  void OnActionOnOperaFrontComplate(int chapterId, int chapterGameId, int levelID);
  void OnActionOnStartSearchGame(int chapterId);
  void OnActionOnHaveNetChange(bool isHaveNet);

  bool IsHaveNet() const { return isHaveNet; }
  void SetIsHaveNet(bool value);
  bool IsLoginNotNetWork() const { return isLoginNotNetWork; }
  bool IsInit() const { return isInit; }
  // The loading view has closed: the player sees the game.
  bool IsBootDone() const { return bootDone; }
  bool IsStartGetSever() const { return isStartGetSever; }
  bool CanPing() const { return canPing; }
  int OfflineSeconds() const { return offlineSeconds; }
  // The time rewards count with (the sign-in's day, the season): the later of
  // GameTime and the latest time seen, so a clock moved back stands still.
  platform::DateTime RewardTime() const;
  // The latest time seen: restored with the first time answer, moved on by
  // every later one and by the clock's ticks, stored at every save point.
  platform::DateTime LatestTimeSeen() const { return latestTimeSeen; }
  ControllerManager* GetControllerManager() const { return controllerManager.get(); }
  const platform::TaskHandle& BootTask() const { return bootTask; }
  // True when the device reports any internet reachability, without a query.
  static bool NetAvailable();

  platform::NodeRef UIRoot;
  platform::NodeRef PopupRoot;
  platform::NodeRef CutScenesRoot;

  platform::DateTime LastOfflineTime;
  platform::DateTime GameTime;
  float pingTime = 2;

 private:
  struct Slot {
    BootStage stage;
    StageHook hook;
    std::string installer;
  };
  static Slot& SlotOf(GameStage stage);
  static void Fill(GameStage stage, Slot filled);

  // Runs the slot's hook; nothing for an empty slot.
  void RunHook(GameStage stage);
  // The same as a numbered boot stage in the log.
  void RunBootHook(GameStage stage);
  platform::Task<void> RunBootStage(GameStage stage);
  // Init, and what follows when one of its stages throws.
  platform::Task<void> Boot();
  void LogStage(const char* name, bool built);
  void ApplyOffLine(platform::DateTime time);
  // SaveData, then the store's flush: one transaction on disk.
  void SaveNow(const char* what);
  // "OfflineTime" = GameTime, once the boot is over and the clock is known.
  void SaveOfflineTime();
  // Reads "LatestTimeSeen" once; a damaged or impossible value is kept aside.
  void RestoreLatestTimeSeen();
  // Moves the latest time seen on to `time` when it is later; logs once a run
  // that the clock is behind it.
  void NoteTimeSeen(platform::DateTime time);
  static double EngineTime();

  static inline std::array<Slot, GameStages::kCount> slots;

  std::unique_ptr<ControllerManager> controllerManager;
  std::shared_ptr<IRoomManager> roomManager;
  platform::TaskHandle bootTask;
  std::string bootFailure;
  int bootStep = 0;
  int offlineSeconds = 0;
  platform::DateTime latestTimeSeen;  // the zero date: none yet
  bool latestRestored = false;
  bool clockBehindLogged = false;
  bool isInit = false;
  bool bootDone = false;
  bool isLoginNotNetWork = false;
  bool isHaveNet = false;
  double tempPingTime = 0;
  // The ping's answer, made once: a ping every two seconds allocates nothing.
  std::function<void(bool ok, platform::DateTime time)> onServerTime;
  bool isStartGetSever = false;
  bool releaseIsExit = false;
  double nowTime = 0;
  bool canPing = false;
  bool subscribedNet = false;
};
