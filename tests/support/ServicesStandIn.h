// ServicesStandIn: GameServices answered by a test's own functions. What the
// test leaves unanswered is the null service's (a log line, no video, the
// curtain's two steps at once, no main view).
//
//   ServicesStandIn& services = ServicesStandIn::Use();   // replaces what was installed
//   services.OnLogEvent([&](const std::string& name, const std::string&) { events.push_back(name); });
//   services.OnShowVideo([](const std::string&, std::function<void()> onRewarded) { onRewarded(); });
//
// GameManager::ClearStages() (every fixture's reset) puts the null services back.
#pragma once

#include "foundation/GameServices.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class ServicesStandIn : public GameServices {
 public:
  using LogEventFunction = std::function<void(const std::string& name, const std::string& value)>;
  using ShowVideoFunction = std::function<void(const std::string& trigger, std::function<void()> onRewarded)>;
  using CurtainsFunction = std::function<void(std::function<void()> closed, std::function<void()> opened)>;

  static ServicesStandIn& Use() {
    auto services = std::make_unique<ServicesStandIn>();
    ServicesStandIn& used = *services;
    GameServices::Reset();
    GameServices::Install(std::move(services));
    return used;
  }

  void OnLogEvent(LogEventFunction function) { logEvent = std::move(function); }
  void OnShowVideo(ShowVideoFunction function) { showVideo = std::move(function); }
  void OnCurtains(CurtainsFunction function) { curtains = std::move(function); }
  void OnOpenMainView(std::function<void()> function) { openMainView = std::move(function); }
  void OnCloseMainView(std::function<void()> function) { closeMainView = std::move(function); }

  void LogEvent(const std::string& name, const std::string& value) override {
    if (logEvent)
      logEvent(name, value);
    else
      GameServices::LogEvent(name, value);
  }
  bool ShowVideo(const std::string& trigger, std::function<void()> onRewarded) override {
    if (!showVideo) return GameServices::ShowVideo(trigger, std::move(onRewarded));
    showVideo(trigger, std::move(onRewarded));
    return true;
  }
  void Curtains(std::function<void()> closed, std::function<void()> opened) override {
    if (curtains)
      curtains(std::move(closed), std::move(opened));
    else
      GameServices::Curtains(std::move(closed), std::move(opened));
  }
  bool OpenMainView() override {
    if (!openMainView) return false;
    openMainView();
    return true;
  }
  bool CloseMainView() override {
    if (!closeMainView) return false;
    closeMainView();
    return true;
  }

 private:
  LogEventFunction logEvent;
  ShowVideoFunction showVideo;
  CurtainsFunction curtains;
  std::function<void()> openMainView;
  std::function<void()> closeMainView;
};
