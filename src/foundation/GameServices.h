// GameServices: one place for what later folders answer and earlier ones ask
// for: analytics events, rewarded videos, the curtain across the screen,
// opening and closing the main view. A service locator: every caller asks
// Instance(), which answers the installed services or, before any is installed,
// the null ones below, so a folder's tests need no set-up. The game installs
// its services once while it is assembled (app/GameServiceAnswers); a second
// install throws an InstallError naming both installers, as for stages and
// hooks.
//
//   GameServices::Instance().LogEvent("Game_Story_Enter", "101");
//   if (!GameServices::Instance().ShowVideo("AddPower", [] { AddOnePower(); }))
//     PopupBoxManager::ShowTip(GameConfig::NoVido);          // no video service
//   GameServices::Instance().Curtains([] { SwapViews(); }, nullptr);
//
//   GameServices::Install(std::make_unique<MyServices>());  // once; tests: Reset() between them
//
// The null services: an event is only written to the log; no video is shown
// (ShowVideo answers false and nothing is rewarded); the curtain runs
// `closed` and then `opened` at once, with nothing drawn; the main view is
// neither opened nor closed (OpenMainView and CloseMainView answer false, and
// the caller does it its own way).
#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>

class GameServices {
 public:
  virtual ~GameServices() = default;

  // SDKManager.LogEvent(name, value) to the analytics providers.
  virtual void LogEvent(const std::string& name, const std::string& value);
  // A rewarded video for the trigger of that name ("InsertVideo", "AddPower",
  // "GetClock", "LevelEndVideo", "ShopGift"): `onRewarded` runs on the reward
  // only, at most once. False when no video service answers.
  virtual bool ShowVideo(const std::string& trigger, std::function<void()> onRewarded);
  // The curtain closes over the screen, `closed` runs behind it, then it opens
  // and `opened` runs. Either may be empty.
  virtual void Curtains(std::function<void()> closed, std::function<void()> opened);
  // Opens the main view (not waited for). False when nothing opens it.
  virtual bool OpenMainView();
  // Closes the main view (a game takes the screen). False when nothing closes it.
  virtual bool CloseMainView();

  // --- the locator ---
  // The installed services, or the null ones.
  static GameServices& Instance();
  // Once per game; a second install throws an InstallError.
  static void Install(std::unique_ptr<GameServices> services,
                      std::source_location at = std::source_location::current());
  static bool IsInstalled();
  // Back to the null services: for tests, which assemble a game per test.
  static void Reset();
};
