// ServicesFixture: a headless engine on the build's asset tree with a
// 1080 x 1920 interface root (views and popup layers), and the services
// released after each test.
#pragma once

#include "UiRootScene.h"
#include "foundation/ResourcesManager.h"
#include "platform/harness/GameHarness.h"
#include "services/ChannelManager.h"
#include "services/DownloadManager.h"
#include "services/SDKManager.h"
#include "services/UIAdOverlay.h"
#include "services/local/JsonLinesSink.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::HarnessOptions options;
    options.fakeText = true;
    options.firstScene = UiRootScene({"Views", "PopupRoot"});
    game = std::make_unique<platform::GameHarness>(options);
    platform::Engine& engine = game->GetEngine();
    RegisterUIComponents(engine);
    UIAdOverlay::RegisterComponents(engine.Components());
    UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
    UIManager::getInstance().SetPopupRoot(game->Find("UIRoot/PopupRoot"));
  }

  void TearDown() override {
    game.reset();
    SDKManager::Release();
    DownloadManager::Release();
    UIManager::Release();
    PopupBoxManager::Release();
    ResourcesManager::Clear();
  }

  // The events of one sink's lines, "name" or "name=value".
  static std::vector<std::string> Events(const JsonLinesSink& sink) {
    std::vector<std::string> events;
    for (const std::string& line : sink.RecentLines()) {
      nlohmann::json entry = nlohmann::json::parse(line);
      const std::string value = entry["value"];
      events.push_back(entry["event"].get<std::string>() + (value.empty() ? "" : "=" + value));
    }
    return events;
  }

  std::unique_ptr<platform::GameHarness> game;
};
