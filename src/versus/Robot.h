// Robot: one opponent of a versus match. It drives its own score card with
// one RobotBehaviour per behaviour script of its Robot row, side by side, so
// the finds of its scripts add up.
//
//   Robot robot(card, robotRow, runner, pickTarget);
//   robot.StartThink(120);   // every behaviour gets a fresh timetable
//   robot.StopThink();
#pragma once

#include "tables/modules/RobotDataModule.h"
#include "versus/RobotBehaviour.h"

#include <memory>
#include <vector>

class Robot {
 public:
  Robot(std::shared_ptr<ActorBattleData> battleData, std::shared_ptr<RobotDataItem> robotDataItem,
        platform::RoutineRunner& runner, const RobotBehaviour::PickTarget& pickTarget);

  void StartThink(int allGameTime);
  void PauseThink();
  void ResumeThink();
  void StopThink();
  void MoveStep(float seconds);

  std::shared_ptr<RobotDataItem> _robotDataItem;
  std::vector<std::unique_ptr<RobotBehaviour>> listRobotBehaviour;
};
