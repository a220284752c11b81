// SteadyScreens: the screens whose frames must stay light, each played to from
// a fresh boot and then held steady: the main view at rest, a dialogue line
// being typed, a find round with the hint flying after a time penalty, and a
// search scene zoomed in and panned by a finger that keeps moving. The frame
// benchmark times them and the steady-frame test counts their allocations.
//
//   for (const SteadyScreen& screen : SteadyScreens()) {
//     std::string missing;
//     auto game = PlayToSteady(screen, "build/assets", "/tmp/steady", missing);
//     if (!game) FAIL() << missing;
//     for (int i = SteadyScreen::kWarmUpFrames; i < SteadyScreen::kWarmUpFrames + screen.frames; ++i) {
//       screen.during(*game, i);
//       game->AdvanceFrames(1);
//     }
//   }
#pragma once

#include "app/GameStart.h"
#include "platform/harness/GameHarness.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SteadyScreen {
  std::string name;
  GameStart start;
  // Plays from the boot to the screen; false, with what was not there, when it fails.
  std::function<bool(platform::GameHarness& game, std::string& missing)> reach;
  // Input before frame `frame` of the steady stretch (nothing for most screens).
  std::function<void(platform::GameHarness& game, int frame)> during;
  // How long the screen stays as it is: the frames to measure, after
  // kWarmUpFrames in which the first pan or flight frame grows its lists.
  int frames = 0;
  static constexpr int kWarmUpFrames = 10;
};

std::vector<SteadyScreen> SteadyScreens();

// A fresh boot (a new player, whose data goes to `data`) played to the screen
// and through its warm-up frames; null, with what was not there, when it fails.
// The steady stretch then runs frames kWarmUpFrames .. kWarmUpFrames + frames.
std::unique_ptr<platform::GameHarness> PlayToSteady(const SteadyScreen& screen, const std::filesystem::path& assets,
                                                   const std::filesystem::path& data, std::string& missing);
