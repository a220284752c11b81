// Game CPU per frame with nothing but the game at work: input, update,
// routines, tweens, layout (headless frames are not drawn, so no rasteriser),
// on the screens of SteadyScreens.h, with the heap allocations each frame makes
// counted by a replaced operator new.
//
//   steady_frame_bench --assets build/assets
//
// Prints p50 and p99 of the frame time and the allocations per frame. Each
// screen is played from a fresh boot in a process of its own (the game boots
// once a process), so that one screen's boot does not warm the next one's.
#include "CountingNew.h"
#include "SteadyScreens.h"
#include "app/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Measure(const SteadyScreen& screen, const fs::path& assets) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(screen.frames));
  long made = 0, frames = 0;
  const fs::path data = fs::temp_directory_path() / ("steady_frame_bench_" + std::to_string(::getpid()));
  {
    std::string missing;
    std::unique_ptr<platform::GameHarness> game = PlayToSteady(screen, assets, data, missing);
    if (!game) {
      std::printf("%-34s not reached: %s\n", screen.name.c_str(), missing.c_str());
      return false;
    }
    for (int i = SteadyScreen::kWarmUpFrames; i < SteadyScreen::kWarmUpFrames + screen.frames; ++i) {
      screen.during(*game, i);
      const long before = counting_new::Allocations();
      counting_new::Watch(true);
      const auto started = std::chrono::steady_clock::now();
      game->AdvanceFrames(1);
      const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
      counting_new::Watch(false);
      made += counting_new::Allocations() - before;
      micros.push_back(took);
      ++frames;
    }
  }
  fs::remove_all(data);
  std::sort(micros.begin(), micros.end());
  std::printf("%-34s p50 %7.1f us  p99 %7.1f us  (target p99 <= 2000 us)  %5.2f allocations a frame  (%ld frames)\n",
              screen.name.c_str(), micros[micros.size() / 2], micros[micros.size() * 99 / 100],
              double(made) / double(frames), frames);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Game CPU per frame, no drawing"};
  std::string assets = "build/assets";
  int screen = -1;
  app.add_option("--assets", assets, "the asset tree");
  app.add_option("--screen", screen, "one screen by its number (each process boots once)");
  CLI11_PARSE(app, argc, argv);
  const std::vector<SteadyScreen> screens = SteadyScreens();
  if (screen >= 0 && screen < static_cast<int>(screens.size()))
    return Measure(screens[static_cast<size_t>(screen)], assets) ? 0 : 1;
  int failed = 0;
  for (size_t i = 0; i < screens.size(); ++i) {
    std::string command =
        std::string(argv[0]) + " --screen " + std::to_string(i) + " --assets " + assets + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
