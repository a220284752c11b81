// RobotManager: the only owner of robots, one for the whole run. It chooses
// the robots of a match from the MatchRobot and Robot tables, makes their
// score cards, and starts, pauses, resumes, stops and catches up their
// thinking on the events of the bus: every versus round starts them
// (ActionOnStartBattle), its end stops them (ActionOnBattleEnd), elimination
// drops the robots that are out, and a network loss pauses them until the
// network is back, when the lost seconds come off the clock and the robots
// catch up on them (or the round ends if the time ran out meanwhile).
//
//   RobotManager robots(matchRobots, robotRows, engine.Routines(), RobotRound::Game());
//   std::vector<std::shared_ptr<ActorBattleData>> cards = robots.GetRobotByPlayerIndexRang(100);
//   ...the versus room starts a round: the robots find on their timetables
#pragma once

#include "platform/core/DateTime.h"
#include "platform/routine/RoutineRunner.h"
#include "tables/modules/MatchRobotDataModule.h"
#include "tables/modules/RobotDataModule.h"
#include "versus/Robot.h"
#include "versus/RobotRound.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <vector>

class RobotManager {
 public:
  static constexpr int kMaxRobots = 3;

  RobotManager(std::shared_ptr<MatchRobotDataModule> matchRobotDataModule,
               std::shared_ptr<RobotDataModule> robotDataModule, platform::RoutineRunner& runner,
               RobotRound round);
  ~RobotManager();
  RobotManager(const RobotManager&) = delete;
  RobotManager& operator=(const RobotManager&) = delete;

  // One to three robots for a new match, their score cards in the order
  // drawn. Tables that cannot give as many (no row, too few levels or robots)
  // give fewer, with a warning.
  std::vector<std::shared_ptr<ActorBattleData>> GetRobotByPlayerIndexRang(int playerIndex);
  // The target of a robot's item: the player half of the time (always with a
  // single robot), otherwise another robot.
  int GetRandomRobotId(int myId);

  void StartRobotThink();
  void PauseRobotThink();
  void ResumeRobotThink();
  void StopRobotThink();
  void MoveStep(float seconds);

  void InstanceOnActionOnStartGame() {}
  void InstanceOnActionOnStartBattle();
  void InstanceOnActionOnBattleEnd();
  void InstanceOnActionOnEliminateActor(const std::vector<int>& listDelete);
  void InstanceOnActionOnHaveNetChange(bool isHaveNet);
  void InstanceOnActionOnBattleRelease() {}

  // From a versus round's ActionOnStartBattle to the next ActionOnBattleEnd.
  // A round that starts without the network starts paused, its robots and its
  // clock, as if the network had been lost at its start: time offline counts
  // only while a round runs, never the board before it.
  bool IsRoundRunning() const { return isRoundRunning; }

  std::shared_ptr<MatchRobotDataModule> _matchRobotDataModule;
  std::shared_ptr<RobotDataModule> _robotDataModule;
  tsl::ordered_map<int, std::unique_ptr<Robot>> listRobotInfo;
  platform::DateTime offlineTime;

 private:
  void Subscribe(bool on);

  platform::RoutineRunner& runner_;
  RobotRound round_;
  bool isRoundRunning = false;
  // The last network change said the network is gone.
  bool isNetLost = false;
};
