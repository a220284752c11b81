// boot_bench: a headless game from engine creation to the end of the boot
// sequence, on a fresh in-memory store (the first start of a new install).
// The engine's teardown is not counted.
#include "foundation/GameManager.h"
#include "foundation/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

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
  // build/bin/boot_bench -> build/assets, where the content step writes the sounds.
  std::error_code error;
  std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) options.assetRoot = program.parent_path().parent_path() / "assets";
  return options;
}

void BM_BootFreshStore(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  int frames = 0;
  for (auto _ : state) {
    auto engine = std::make_unique<platform::Engine>(HeadlessOptions());
    GameScenes::Boot(*engine);
    for (frames = 0; frames < 600; ++frames) {
      GameManager* game = GameManager::ExistingInstance();
      if (game != nullptr && game->IsInit()) break;
      engine->RunFrame();
    }
    state.PauseTiming();
    if (GameManager::ExistingInstance() == nullptr || !GameManager::ExistingInstance()->IsInit())
      state.SkipWithError("the boot did not finish");
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootFreshStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
