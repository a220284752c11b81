// EngineOptions: how an Engine is set up. The defaults describe a windowed
// desktop run; headless runs (tests, screenshots, scripts) switch off the
// window, the sound card and the system clock:
//
//   platform::EngineOptions options;
//   options.headless = true;                      // offscreen renderer, silent audio
//   options.clock = platform::ClockKind::Virtual; // 1/60 s per frame, exactly
//   options.store = platform::StoreKind::Memory;  // nothing written to disk
//   options.assetRoot = "build/assets";
//   platform::Engine engine(options);
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Math.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Viewport.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Browser: IndexedDB, in the browser build (elsewhere it falls back to memory).
enum class StoreKind { Memory, Sqlite, Browser };
enum class ClockKind { Virtual, System };

struct EngineOptions {
  bool headless = false;
  Vec2 canvasSize{1080, 1920};
  // Window size in window coordinates; the offscreen surface size when headless.
  RendererSize windowSize{540, 960};
  std::string windowTitle = "侦探";
  // Holds the log file and the SQLite preference store; empty: no log file and
  // (for StoreKind::Sqlite) the store falls back to memory.
  std::filesystem::path dataDirectory;
  std::filesystem::path assetRoot = "assets";
  StoreKind store = StoreKind::Sqlite;
  ClockKind clock = ClockKind::System;
  // Empty: every setting at its default.
  std::filesystem::path settingsFile;
  // Headless runs default to the fake rasterizer only when asked: real fonts
  // make screenshots meaningful.
  bool fakeText = false;
  // The faces text is drawn with (the system's unless the caller names a cut).
  FontFiles fonts;
  // Pictures read from their half-size twins whatever the output's size (the
  // browser build, which downloads no full-size twin); otherwise only on
  // outputs of half the canvas's pixels or fewer.
  bool halfPicturesAlways = false;
  // Set: the device clock (DateTime::Now) starts at this instant and runs with
  // the engine's real time, so a headless run's waits move it too. Unset: the
  // system clock.
  std::optional<DateTime> deviceClockStart;
};

}  // namespace platform
