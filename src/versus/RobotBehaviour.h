// RobotBehaviour: one behaviour script of a robot, run as a timed routine over
// a round. The script's timetable (ListBehavior) is spread evenly over the
// round's time budget: entry k is the k-th window of timeStep seconds, and each
// window holds exactly one step, at a random second of it. A step whose entry
// is 1 acts (a find, or the choice of a target for an item); the step after
// the last entry ends the routine.
//
//   RobotBehaviour behaviour(card, behaverRow, runner, pickTarget);
//   behaviour.StartThink(120);        // 1,0,1,1,0,1 -> windows of 20 s
//   behaviour.PauseThink();           // network lost
//   behaviour.MoveStep(25);           // catch up: 25 / timeStep steps at once
//   behaviour.ResumeThink();
//   behaviour.StopThink();            // round over
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "tables/modules/RobotBehaverDataModule.h"

#include <functional>
#include <memory>

class ActorBattleData;

class RobotBehaviour {
 public:
  // Picks the target actor of an item for the actor with the given id.
  using PickTarget = std::function<int(int myId)>;

  RobotBehaviour(std::shared_ptr<ActorBattleData> battleData,
                 std::shared_ptr<RobotBehaverDataItem> robotBehaverDataItem, platform::RoutineRunner& runner,
                 PickTarget pickTarget);
  ~RobotBehaviour();
  RobotBehaviour(const RobotBehaviour&) = delete;
  RobotBehaviour& operator=(const RobotBehaviour&) = delete;

  // A fresh timetable for a round of `allGameTime` seconds. A timetable that
  // cannot fit (empty, or more entries than seconds) is logged and not run.
  void StartThink(int allGameTime);
  void PauseThink();
  void ResumeThink();
  void StopThink();
  void ThinkStep();
  // Catches up `seconds` of windows at once; the position inside the current window stays.
  void MoveStep(float seconds);

  bool IsThinking() const { return taskState.IsRunning(); }
  int TimeStep() const { return timeStep; }
  int IndexBehaver() const { return indexBehaver; }

  std::shared_ptr<RobotBehaverDataItem> _robotBehaverDataItem;
  std::shared_ptr<ActorBattleData> _battleData;
  platform::TaskHandle taskState;
  int timeGame = 0;
  int timeStep = 0;
  int indexBehaver = 0;

 private:
  platform::Task<void> Think();
  int EntryCount() const;

  PickTarget pickTarget_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
