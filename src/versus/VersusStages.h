// VersusStages: the versus part of the boot, of the time away and of every
// save point, and the owner of the run's robots and matchmaking (what the
// game reaches as the game manager's RobotManager and MatchingManager).
// VersusInstall::Wire installs the stages once; matchmaking is made with the
// game's answers (MatchingManager::Game()) and Hooks, which the rank page's
// install sets while the game is assembled:
//
//   VersusStages::Hooks.RefreshMatchingCD.Set([] { ... });
//   ... boot ...
//   VersusStages::GetMatchingManager()->StartMatching();
//
// Installed stages: RobotManager, MatchingManagerInit, MatchingOffLine,
// MatchingSave and StartMatchingCD.
#pragma once

#include "versus/MatchingHooks.h"
#include "versus/MatchingManager.h"
#include "versus/RobotManager.h"

#include <memory>

class VersusStages {
 public:
  VersusStages() = delete;

  // What matchmaking asks of the rank page, made with at boot.
  static inline MatchingHooks Hooks;

  static void Wire();

  static MatchingManager* GetMatchingManager() { return matchingManager.get(); }

 private:
  static inline std::unique_ptr<RobotManager> robotManager;
  static inline std::unique_ptr<MatchingManager> matchingManager;
};
