/*
 * Plays a script's entries one by one on a timer. StartThink sets the window length and starts
 * Think, which calls ThinkStep once per window; MoveStep calls the same ThinkStep directly to make
 * up lost time. Both advance the shared indexBehaver, so an entry taken by a catch-up is not
 * played again by the routine.
 */
#include "versus/RobotBehaviour.h"

#include "battle/room/ActorBattleData.h"
#include "foundation/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <cmath>

RobotBehaviour::RobotBehaviour(std::shared_ptr<ActorBattleData> battleData,
                               std::shared_ptr<RobotBehaverDataItem> robotBehaverDataItem,
                               platform::RoutineRunner& runner, PickTarget pickTarget)
    : _robotBehaverDataItem(std::move(robotBehaverDataItem)),
      _battleData(std::move(battleData)),
      pickTarget_(std::move(pickTarget)),
      routines_(runner) {}

RobotBehaviour::~RobotBehaviour() {
  taskState.Stop();
}

int RobotBehaviour::EntryCount() const {
  return _robotBehaverDataItem ? static_cast<int>(_robotBehaverDataItem->ListBehavior.size()) : 0;
}

void RobotBehaviour::StartThink(int allGameTime) {
  taskState.Stop();
  taskState = {};
  indexBehaver = 0;
  timeGame = allGameTime;
  const int entries = EntryCount();
  // Whole seconds only: 125 s over 6 entries gives windows of 20 s, and the last 5 s lie beyond
  // the timetable.
  timeStep = entries > 0 ? allGameTime / entries : 0;
  // A window shorter than a second would never wait: the routine would spin.
  if (timeStep < 1) {
    platform::Log::Warning("RobotBehaviour: a timetable of {} entries does not fit a round of {} s; the robot idles",
                           entries, allGameTime);
    return;
  }
  taskState = routines_.Start(Think(), "RobotBehaviour::Think");
}

void RobotBehaviour::PauseThink() {
  if (taskState.IsRunning() && !taskState.IsPaused()) taskState.Pause();
}

void RobotBehaviour::ResumeThink() {
  if (taskState.IsPaused()) taskState.Unpause();
}

void RobotBehaviour::StopThink() {
  taskState.Stop();
}

platform::Task<void> RobotBehaviour::Think() {
  while (true) {
    // The upper bound is left out, so a timeStep of 20 gives 0 to 19 and the loop below meets the
    // step exactly once.
    const int step = platform::Random::Range(0, timeStep);
    for (int i = 0; i < timeStep; ++i) {
      if (i == step) ThinkStep();
      co_await GameConfig::WaitForSecondsByOne();
    }
  }
}

void RobotBehaviour::ThinkStep() {
  // Must come before the list is read: a catch-up can run past the last entry, and a null row
  // counts as zero entries.
  if (indexBehaver >= EntryCount()) {
    taskState.Stop();
    return;
  }
  if (_robotBehaverDataItem->ListBehavior[indexBehaver] == 1) {
    switch (_robotBehaverDataItem->BehaverType) {
      case RobotBehaverType::FindDiffrece:
        if (_battleData) {
          const int before = _battleData->FindCount;
          _battleData->AddFindCount(1, 0, 0);
          if (_battleData->FindCount > before)
            platform::Log::Info("RobotBehaviour: robot {} found a difference ({} this round)", _battleData->ID(),
                                _battleData->FindCount);
        }
        break;
      case RobotBehaverType::UseItem:
        // The tables name no item for a robot: the target is chosen and nothing is used.
        if (pickTarget_ && _battleData) pickTarget_(_battleData->ID());
        break;
      default:
        platform::Log::Error("没有找到合适的机器人行为类型，跳过");
        break;
    }
  }
  // An entry other than 1 also uses up its window, as a pause in the script.
  ++indexBehaver;
}

void RobotBehaviour::MoveStep(float seconds) {
  if (timeStep < 1) return;
  // Rounds down: 45 s with windows of 20 s makes 2 steps, and the other 5 s are dropped.
  const int steps = static_cast<int>(std::trunc(seconds / static_cast<float>(timeStep)));
  for (int i = 0; i < steps; ++i) ThinkStep();
}
