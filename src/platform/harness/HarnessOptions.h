// HarnessOptions: how a GameHarness boots the engine for a test or a script.
//
//   platform::HarnessOptions options;
//   options.assetRoot = std::getenv("GAME_BINARY_DIR") / std::filesystem::path("assets");
//   options.firstScene = [](platform::Engine& engine) { /* register and load "Main" */ };
//   platform::GameHarness game(options);
#pragma once

#include "platform/core/DateTime.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Viewport.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

class Engine;

struct HarnessOptions {
  // Empty: an in-memory preference store and no log file; otherwise the
  // SQLite store and the log live here.
  std::filesystem::path dataDirectory;
  // Empty: GAME_BINARY_DIR/assets when that variable is set, else "assets".
  std::filesystem::path assetRoot;
  std::filesystem::path settingsFile;
  RendererSize outputSize{540, 960};
  // Fixed-width text metrics that draw nothing: quick, font-independent layout.
  bool fakeText = false;
  // The faces text is drawn with (see EngineOptions::fonts).
  FontFiles fonts;
  // The device clock (DateTime::Now) starts at the system's time and then
  // moves with the frames' real time, so time spent away in a script (a
  // pause and a wait) is seen by the game as it would be on a device.
  bool deviceClockFollowsFrames = false;
  // Registers and loads the first scene. Unset: the demo views if the asset
  // tree has them, else an empty scene with an interface root "UIRoot".
  std::function<void(Engine&)> firstScene;
  // Where that clock of frames starts instead of the system's time (set: it
  // follows the frames whatever deviceClockFollowsFrames says).
  std::optional<DateTime> deviceClockStart;
};

}  // namespace platform
