// boot_bench: a headless game from engine creation to the end of the boot
// sequence, on a fresh in-memory store (the first start of a new install).
// The engine's teardown is not counted.
//
//   BM_BootFreshStore   the spine's own stages, later folders' slots empty
//   BM_BootWithTables   the same plus the table files of build/assets loaded
//                       and every data module registered (build `content` first,
//                       or point GAME_ASSETS at an asset tree)
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "foundation/GameStages.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "tables/DataModuleManger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

platform::EngineOptions HeadlessOptions() {
  platform::EngineOptions options;
  options.headless = true;
  options.clock = platform::ClockKind::Virtual;
  options.store = platform::StoreKind::Memory;
  options.fakeText = true;
  // GAME_ASSETS, else build/bin/boot_bench -> build/assets, where the content step writes them.
  if (const char* assets = std::getenv("GAME_ASSETS")) {
    options.assetRoot = assets;
    return options;
  }
  std::error_code error;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) options.assetRoot = program.parent_path().parent_path() / "assets";
  return options;
}

void RunBoots(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  int frames = 0;
  for (auto _ : state) {
    auto engine = std::make_unique<platform::Engine>(HeadlessOptions());
    GameScenes::Boot(*engine);
    for (frames = 0; frames < 600; ++frames) {
      GameManager* game = GameManager::Instance();
      if (game != nullptr && game->IsInit()) break;
      engine->RunFrame();
    }
    state.PauseTiming();
    GameManager* game = GameManager::Instance();
    bool booted = game != nullptr && game->IsInit();
    engine.reset();
    state.ResumeTiming();
    if (!booted) {
      state.SkipWithError(
          "the boot did not finish (are the table files built? cmake --build build --target content)");
      break;
    }
  }
  state.counters["frames"] = frames;
}

void BM_BootFreshStore(benchmark::State& state) {
  GameManager::ClearStages();
  RunBoots(state);
}
BENCHMARK(BM_BootFreshStore)->Unit(benchmark::kMillisecond);

void BM_BootWithTables(benchmark::State& state) {
  GameManager::ClearStages();
  GameManager::InstallStage(GameStage::RegisterDataModule, [](GameManager&) -> platform::Task<void> {
    DataModuleManger::getInstance().ClearAll();
    co_await DataModuleManger::getInstance().RegisterDataModule(&ResourcesManager::LoadBytes);
  });
  RunBoots(state);
  GameManager::ClearStages();
}
BENCHMARK(BM_BootWithTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
