// Game CPU per frame with nothing but the game at work: update, routines,
// tweens, layout (headless frames are not drawn, so no rasteriser either), on
// the main view and on a find round, with the heap allocations each frame
// makes counted by a replaced operator new.
//
//   steady_frame_bench --assets build/assets --frames 600
//
// Prints p50 and p99 of the frame time and the allocations per frame.
#include "app/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

// GCC takes the replaced pair below for a mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;

void Measure(const char* what, const fs::path& assets, GameStart start, double settleSeconds, int frames) {
  fs::path data = fs::temp_directory_path() / ("steady_frame_bench_" + std::to_string(::getpid()));
  fs::remove_all(data);
  platform::HarnessOptions options;
  options.dataDirectory = data;
  options.assetRoot = assets;
  options.firstScene = [start](platform::Engine& engine) { BootGame(engine, start); };
  {
    platform::GameHarness game(options);
    game.AdvanceSeconds(settleSeconds);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    long before = allocations.load();
    for (int i = 0; i < frames; ++i) {
      auto started = std::chrono::steady_clock::now();
      game.AdvanceFrames(1);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    }
    long made = allocations.load() - before;
    std::sort(micros.begin(), micros.end());
    std::printf("%-28s p50 %7.1f us  p99 %7.1f us  (target p99 <= 2000 us)  %6.1f allocations a frame\n", what,
                micros[micros.size() / 2], micros[micros.size() * 99 / 100], double(made) / frames);
  }
  fs::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Game CPU per frame, no drawing"};
  std::string assets = "build/assets", screen;
  int frames = 600;
  app.add_option("--assets", assets, "the asset tree");
  app.add_option("--frames", frames, "frames measured on each screen");
  app.add_option("--screen", screen, "main or round: one screen (the game boots once a process)");
  CLI11_PARSE(app, argc, argv);
  if (screen == "main") {
    Measure("main view, idle", assets, GameStart{}, 3, frames);
  } else if (screen == "round") {
    Measure("find round 101, playing", assets, GameStart{.playLevel = 101}, 2, frames);
  } else {
    for (const char* each : {"main", "round"}) {
      std::string command = std::string(argv[0]) + " --screen " + each + " --frames " + std::to_string(frames) +
                            " --assets " + assets + " 2>/dev/null";
      if (std::system(command.c_str()) != 0) std::printf("%s: the run failed\n", each);
    }
  }
  return 0;
}
