// AutoDeSpawn: returns a pooled copy to its pool `time` seconds after each
// time it is enabled. A copy disabled earlier (returned by hand) stops its
// timer, so it never goes back twice.
//
//   {"type": "AutoDeSpawn", "time": 1.5}
#pragma once

#include "foundation/MonoBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"

class AutoDeSpawn : public MonoBase {
 public:
  static constexpr const char* ClassName = "AutoDeSpawn";

  float time = 1;
  platform::TaskHandle task;

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Task<void> YieldDeSpawn();

  platform::RoutineScope routines;  // the last member: stopped first
};
