// A steady frame allocates nothing: the game booted in this process on the
// build's asset tree and played to each screen of SteadyScreens.h, whose
// frames are then counted by the replaced operator new (CountingNew.h).
#include "CountingNew.h"
#include "SteadyScreens.h"
#include "app/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

void PrintTo(const SteadyScreen& screen, std::ostream* out) { *out << screen.name; }

namespace {

namespace fs = std::filesystem;

// The game boots once a process, so each screen plays in a child of its own:
// it exits 0 when every steady frame allocated nothing, else 1 naming the frame.
[[noreturn]] void PlayScreen(const SteadyScreen& screen, const fs::path& assets, const fs::path& data) {
  std::string missing;
  std::unique_ptr<platform::GameHarness> game = PlayToSteady(screen, assets, data, missing);
  if (!game) {
    std::fprintf(stderr, "not reached: %s\n", missing.c_str());
    std::_Exit(1);
  }
  for (int frame = SteadyScreen::kWarmUpFrames; frame < SteadyScreen::kWarmUpFrames + screen.frames; ++frame) {
    screen.during(*game, frame);
    const long before = counting_new::Allocations();
    game->AdvanceFrames(1);
    if (long made = counting_new::Allocations() - before; made != 0) {
      std::fprintf(stderr, "%s: frame %d allocated %ld times\n", screen.name.c_str(), frame, made);
      std::_Exit(1);
    }
  }
  std::_Exit(0);
}

class SteadyFrameTest : public ::testing::TestWithParam<SteadyScreen> {};

TEST_P(SteadyFrameTest, AllocatesNothing) {
  if (!counting_new::Counts()) GTEST_SKIP() << "the sanitizer's allocator keeps operator new";
  const char* binary = std::getenv("GAME_BINARY_DIR");
  ASSERT_NE(binary, nullptr) << "GAME_BINARY_DIR is set by the test runner";
  const fs::path data = fs::path(::testing::TempDir()) / "steady_frame_test";
  EXPECT_EXIT(PlayScreen(GetParam(), fs::path(binary) / "assets", data), ::testing::ExitedWithCode(0), "");
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrameTest, ::testing::ValuesIn(SteadyScreens()),
                         [](const auto& info) { return "Screen" + std::to_string(info.index); });

}  // namespace
