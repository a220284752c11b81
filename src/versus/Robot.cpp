/*
 * Passes each call on a robot to its behaviours, which hold the timing and make the finds. The
 * constructor builds one behaviour per usable script, all sharing one score card, so their finds
 * land in the same count. The other methods loop over that list and do nothing when it is empty.
 */
#include "versus/Robot.h"

#include "platform/core/Log.h"

Robot::Robot(std::shared_ptr<ActorBattleData> battleData, std::shared_ptr<RobotDataItem> robotDataItem,
             platform::RoutineRunner& runner, const RobotBehaviour::PickTarget& pickTarget)
    : _robotDataItem(std::move(robotDataItem)) {
  // A robot without a row keeps an empty list, so later calls on it have no effect.
  if (!_robotDataItem) return;
  for (const auto& behaver : _robotDataItem->listRobotBehaver) {
    // A behaviour id without a row leaves an empty slot in the robot's list.
    if (!behaver) {
      platform::Log::Warning("Robot {}: a behaviour id has no RobotBehaver row; skipped",
                             _robotDataItem->DataTemp->ID);
      continue;
    }
    listRobotBehaviour.push_back(std::make_unique<RobotBehaviour>(battleData, behaver, runner, pickTarget));
  }
}

void Robot::StartThink(int allGameTime) {
  for (auto& behaviour : listRobotBehaviour) behaviour->StartThink(allGameTime);
}
void Robot::PauseThink() {
  for (auto& behaviour : listRobotBehaviour) behaviour->PauseThink();
}
void Robot::ResumeThink() {
  for (auto& behaviour : listRobotBehaviour) behaviour->ResumeThink();
}
void Robot::StopThink() {
  for (auto& behaviour : listRobotBehaviour) behaviour->StopThink();
}
void Robot::MoveStep(float seconds) {
  for (auto& behaviour : listRobotBehaviour) behaviour->MoveStep(seconds);
}
