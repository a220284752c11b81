// MatchingManager: the simulated matchmaking of versus mode and the cool-down
// after a defeat. A search waits one to three seconds as if it were looking,
// then takes one to three robots, makes the versus room with them and the
// player (always last), shows who was matched under a curtain and starts the
// first round. For 60 seconds after a lost match no search starts; the
// cool-down is stored ({"MatchingCD": n} under "MatchingDataJson") and counts
// down by the time away at every start and return.
//
//   auto matching = MatchingManager::Init(robots, engine.Routines(), MatchingManager::Game(), hooks);
//   matching.StartMatching();          // refused with the cool-down view or a tip, or a search starts
//   matching.StartMatchingCD(true);    // a lost versus game was released: 60 s
//   matching.OffLine(20);              // back after 20 s away
//   matching.SaveData();
#pragma once

#include "foundation/MulticastAction.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "versus/IMatchingGame.h"
#include "versus/MatchingHooks.h"

#include <memory>
#include <vector>

class ActorBattleData;
class RobotManager;

class MatchingManager {
 public:
  static constexpr const char* ClassName = "MatchingManager";
  // The player index robot choice is asked with.
  static constexpr int kPlayerIndex = 100;
  static constexpr int kRoomId = 1;

  // Restores the stored cool-down (a missing or unreadable document gives
  // none) and listens to the network. The game outlives the manager.
  static std::unique_ptr<MatchingManager> Init(RobotManager& robots, platform::RoutineRunner& runner,
                                               IMatchingGame& game, MatchingHooks hooks);
  MatchingManager(RobotManager& robots, platform::RoutineRunner& runner, IMatchingGame& game,
                  MatchingHooks hooks);
  ~MatchingManager();
  MatchingManager(const MatchingManager&) = delete;
  MatchingManager& operator=(const MatchingManager&) = delete;

  // The game's answers: the room and the game manager, the player, the interface's views and tips.
  static IMatchingGame& Game();

  void StartMatching();
  void StartMatchingCD(bool isResetCd);
  void OffLine(int seconds);
  // The last stage: three seconds after the result view has opened the first round starts.
  platform::Task<void> YieldStartGame();
  void SaveData() const;
  void OnActionOnHaveNetChange(bool isHaveNet);

  int MatchingCD() const { return matchingCD; }
  bool IsMatching() const { return isMatching; }
  int MatchDuration() const { return matchDuration; }
  const std::vector<std::shared_ptr<ActorBattleData>>& ListActorInfo() const { return listActorInfo; }
  MatchingHooks& Hooks() { return hooks_; }

  // Room id and the matched actors.
  MulticastAction<int, const std::vector<std::shared_ptr<ActorBattleData>>&> ActionOnMatchingResult;

 private:
  platform::Task<void> YieldMatching();
  platform::Task<void> YieldMatchingCd();
  void MatchingResult();

  int matchingCD = 0;
  bool isMatching = false;
  std::vector<std::shared_ptr<ActorBattleData>> listActorInfo;
  platform::TaskHandle matching;
  int matchDuration = 0;
  platform::TaskHandle yieldMatchingCd;
  platform::TaskHandle startGame;

  RobotManager& robots_;
  IMatchingGame& game_;
  MatchingHooks hooks_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
