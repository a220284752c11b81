#include "foundation/GameBoot.h"

#include "foundation/EventManager.h"
#include "foundation/InstallError.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

GameBoot::Slot& GameBoot::SlotOf(GameStage stage) {
  return slots.at(static_cast<std::size_t>(stage));
}

void GameBoot::Fill(GameStage stage, Slot filled) {
  Slot& slot = SlotOf(stage);
  if (slot.stage || slot.hook) throw InstallError(GameStages::Name(stage), slot.installer, filled.installer);
  slot = std::move(filled);
}

void GameBoot::InstallStage(GameStage stage, BootStage body, std::source_location at) {
  Fill(stage, Slot{std::move(body), nullptr, InstallError::Where(at)});
}

void GameBoot::InstallHook(GameStage stage, StageHook hook, std::source_location at) {
  Fill(stage, Slot{nullptr, std::move(hook), InstallError::Where(at)});
}

bool GameBoot::IsInstalled(GameStage stage) {
  const Slot& slot = SlotOf(stage);
  return slot.stage || slot.hook;
}

void GameBoot::ClearStages() {
  slots = {};
}

void GameBoot::ClearStage(GameStage stage) {
  SlotOf(stage) = {};
}

void GameBoot::RunHook(GameStage stage, GameManager& game) {
  if (const StageHook& hook = SlotOf(stage).hook) hook(game);
}

platform::Task<void> GameBoot::RunStage(GameStage stage, GameManager& game) {
  // A copy: the body runs across frames and must not depend on the slot.
  BootStage body = SlotOf(stage).stage;
  if (body) co_await body(game);
}

void GameBoot::CheckRankReward(GameManager& game) {
  if (IsInstalled(GameStage::CheckRankReward)) {
    RunHook(GameStage::CheckRankReward, game);
    return;
  }
  // Without season rewards no reward row waits.
  EventManager::TriggerActionOnRankReward(false);
}

void GameBoot::LogStage(const char* name, bool built) {
  ++bootStep;
  platform::Log::Info("GameManager boot {:02}: {}{}", bootStep, name, built ? "" : " (empty stage)");
}

void GameBoot::RunBootHook(GameStage stage, GameManager& game) {
  LogStage(GameStages::Name(stage), static_cast<bool>(SlotOf(stage).hook));
  RunHook(stage, game);
}

platform::Task<void> GameBoot::RunBootStage(GameStage stage, GameManager& game) {
  // A copy: the body runs across frames and must not depend on the slot.
  BootStage body = SlotOf(stage).stage;
  LogStage(GameStages::Name(stage), static_cast<bool>(body));
  if (body) co_await body(game);
}

// A stage that throws (a table the game cannot use, a view that will not load)
// would leave the loading view up for ever; the player is told instead, and the
// process ends with kBootFailedExitCode however it is closed.
platform::Task<void> GameBoot::Run(platform::Task<void> init, GameManager& game) {
  try {
    co_await init;
  } catch (const std::exception& error) {
    bootFailure = error.what();
  }
  // The main view, or the loading view with the failure's box: drawn from now on.
  if (platform::Engine* engine = platform::Engine::Get()) engine->FirstScreenReady();
  if (bootFailure.empty()) co_return;
  platform::Log::Error("GameManager: the boot stopped at step {}: {}", bootStep, bootFailure);
  if (platform::Engine* engine = platform::Engine::Get()) engine->SetExitCode(kBootFailedExitCode);
  RunHook(GameStage::BootFailed, game);
}
