// SpineFixture: a headless engine (virtual clock, in-memory store, silent
// audio) over a scratch asset root, with the device clock fixed at
// 2024-03-01 12:00 universal time in a +8 zone, and the spine's shared state
// reset before and after each test.
#pragma once

#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/ManualTimeSource.h"
#include "platform/core/TimeZone.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class SpineFixture : public ::testing::Test {
 public:
  // The spine's process-wide registries and flags, as a new run has them.
  static void ResetShared() {
    GameManager::ClearStages();
    ControllerCatalog::Game().Clear();
    ResourcesManager::Clear();
    GameTool::isGetServerTiming = false;
  }

 protected:
  void SetUp() override {
    ResetShared();
    root = std::filesystem::temp_directory_path() /
           ("spine_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    clock = std::make_shared<platform::ManualTimeSource>(
        platform::DateTime(2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    platform::DateTime::SetTimeSource(clock);
    platform::DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 8, 0, 0)));
    platform::EngineOptions options;
    options.headless = true;
    options.clock = platform::ClockKind::Virtual;
    options.store = platform::StoreKind::Memory;
    options.fakeText = true;
    options.assetRoot = root;
    engine = std::make_unique<platform::Engine>(options);
  }

  void TearDown() override {
    engine.reset();
    platform::DateTime::SetTimeSource(nullptr);
    platform::DateTime::SetTimeZone(nullptr);
    ResetShared();
    std::filesystem::remove_all(root);
  }

  // Writes an asset file at its address under the root.
  void WriteAsset(const std::string& address, const std::string& bytes) {
    std::filesystem::path file = root / address;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->RunFrame();
  }

  void SetTimeService(const std::string& url) {
    engine->GetSettings().LoadText("{\"timeServiceAddress\": \"" + url + "\"}", "test");
  }

  platform::PreferenceStore& Prefs() { return engine->Prefs(); }

  std::filesystem::path root;
  std::shared_ptr<platform::ManualTimeSource> clock;
  std::unique_ptr<platform::Engine> engine;
};
