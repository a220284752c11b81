// GameBoot: the boot's slots and its bookkeeping. Boot stages that belong to
// later folders (tables, views, profile, robots, matching, season, power,
// sign-in, SDKs, purchasing) are slots named by GameStage: the folder that
// owns the class a stage boots installs its body once, before the boot; a
// second install throws an InstallError naming both installers. A slot left
// empty logs "(empty stage)" and the sequence goes on. Every boot step logs
// its number and name, so the log shows the order:
//
//   GameBoot::InstallStage(GameStage::RegisterDataModule,
//                          [](GameManager&) -> platform::Task<void> { co_await ...; });
//   GameBoot::InstallHook(GameStage::PlayerInfoInit, [](GameManager& game) { ... });
//
// GameManager::Init is the sequence itself and runs each slot through its
// boot (RunBootStage, RunBootHook); the other parts run the slots of the time
// away, the save points and the rooms with RunHook. A stage that throws ends
// the boot there: IsInit stays false and the failure is in the log.
#pragma once

#include "foundation/GameStages.h"
#include "foundation/RunningPart.h"
#include "platform/routine/Task.h"

#include <array>
#include <functional>
#include <source_location>
#include <string>

class GameManager;

class GameBoot : public RunningPart<GameBoot> {
 public:
  using BootStage = std::function<platform::Task<void>(GameManager&)>;
  using StageHook = std::function<void(GameManager&)>;

  // The exit status of a game whose boot failed, whatever closes it.
  static constexpr int kBootFailedExitCode = 3;

  // Fills a slot once; a second install of the same slot throws an InstallError.
  static void InstallStage(GameStage stage, BootStage body,
                           std::source_location at = std::source_location::current());
  static void InstallHook(GameStage stage, StageHook hook,
                          std::source_location at = std::source_location::current());
  static bool IsInstalled(GameStage stage);
  // Empties every slot, or one: for tests, which assemble a game per test
  // and may put a stand-in in one slot.
  static void ClearStages();
  static void ClearStage(GameStage stage);

  // Runs the slot's hook, or awaits its stage; nothing for an empty slot.
  static void RunHook(GameStage stage, GameManager& game);
  static platform::Task<void> RunStage(GameStage stage, GameManager& game);
  // The season reward check: the slot's answer, or "no reward waits" without one.
  static void CheckRankReward(GameManager& game);

  // --- the boot in progress (Instance(): the running game's) ---
  // The boot routine: runs `init`, then what follows when one of its stages
  // throws. The manager starts it in its own RoutineScope.
  platform::Task<void> Run(platform::Task<void> init, GameManager& game);
  // A numbered step of the log; `built` false marks an empty stage.
  void LogStage(const char* name, bool built);
  // The slot's hook as a numbered boot step.
  void RunBootHook(GameStage stage, GameManager& game);
  platform::Task<void> RunBootStage(GameStage stage, GameManager& game);
  void Restart() { bootStep = 0; }

  bool IsInit() const { return isInit; }
  void SetInit() { isInit = true; }
  // The loading view has closed: the player sees the game.
  bool IsBootDone() const { return bootDone; }
  void SetBootDone() { bootDone = true; }

 private:
  struct Slot {
    BootStage stage;
    StageHook hook;
    std::string installer;
  };
  static Slot& SlotOf(GameStage stage);
  static void Fill(GameStage stage, Slot filled);

  static inline std::array<Slot, GameStages::kCount> slots;

  // Why the boot stopped, or "" while it has not.
  std::string bootFailure;
  int bootStep = 0;
  bool isInit = false;
  bool bootDone = false;
};
