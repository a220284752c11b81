// VersusStages: the versus part of the boot, of the time away and of every
// save point, and the owner of the run's robots and matchmaking (what the
// game reaches as the game manager's RobotManager and MatchingManager).
// Install once before the boot, with the hooks that later folders fill:
//
//   MatchingHooks hooks = MatchingManager::GameHooks();
//   hooks.RefreshMatchingCD = [] { ... };          // the rank page's cool-down text
//   VersusStages::Install(std::move(hooks));
//   ... boot ...
//   VersusStages::GetMatchingManager()->StartMatching();
//
// Installed stages: "RobotManager", "MatchingManager.Init",
// "MatchingManager.OffLine", "MatchingManager.SaveData" and
// "MatchingManager.StartMatchingCD".
#pragma once

#include "versus/MatchingHooks.h"
#include "versus/MatchingManager.h"
#include "versus/RobotManager.h"

#include <memory>

class VersusStages {
 public:
  VersusStages() = delete;

  static void Install(MatchingHooks hooks);

  static RobotManager* GetRobotManager() { return robotManager.get(); }
  static MatchingManager* GetMatchingManager() { return matchingManager.get(); }

 private:
  static inline MatchingHooks installedHooks;
  static inline std::unique_ptr<RobotManager> robotManager;
  static inline std::unique_ptr<MatchingManager> matchingManager;
};
