/*
 * Checks that a RoutineScope ties coroutines to an owner: they are started through the scope,
 * advanced by the runner, and stopped when the scope is destroyed or StopAll is called. The tests
 * pass the time to Update by hand, so ticks can be counted exactly.
 */
#include "platform/engine/RoutineScope.h"

#include "platform/core/Log.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace platform {
namespace {

// Counts its own ticks, one per game second, for as long as it runs.
Task<void> Ticker(int& ticks) {
  // Never returns by itself, so only a stop from outside ends the counting.
  while (true) {
    co_await WaitForSeconds(1.0);
    ++ticks;
  }
}

TEST(RoutineScope, StopsTheRoutinesOfItsOwnerWhenTheOwnerGoes) {
  RoutineRunner runner;
  int mine = 0, other = 0;
  RoutineScope keeps(runner);
  keeps.Start(Ticker(other), "the other ticker");
  {
    RoutineScope scope(runner);
    scope.Start(Ticker(mine), "my ticker");
    EXPECT_EQ(scope.Running(), 1);
    // The arguments are points in time, not steps: 1.0 and then 2.0 give one tick each.
    runner.Update(1.0, 1.0);
    runner.Update(2.0, 2.0);
  }
  runner.Update(3.0, 3.0);
  runner.Update(4.0, 4.0);
  EXPECT_EQ(mine, 2) << "no tick after the owner was destroyed";
  EXPECT_EQ(other, 4) << "another owner's routine goes on";
  EXPECT_EQ(runner.Count(), 1u);
}

TEST(RoutineScope, ForgetsFinishedRoutinesAndStopsTheRestOnRequest) {
  RoutineRunner runner;
  RoutineScope scope(runner);
  int ticks = 0;
  scope.Start([]() -> Task<void> { co_await WaitForSeconds(0.5); }(), "a short wait");
  scope.Start(Ticker(ticks), "the ticker");
  // At 1.0 the half-second wait is over and the ticker has ticked once, so one routine is left
  // running.
  runner.Update(1.0, 1.0);
  EXPECT_EQ(scope.Running(), 1);
  scope.StopAll();
  runner.Update(2.0, 2.0);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST(RoutineScope, WithoutAnEngineAStartIsLoggedAndDropped) {
  LogCapture log;
  RoutineScope scope;
  int ticks = 0;
  // A scope built without a runner still returns a handle, one that reports not running.
  TaskHandle handle = scope.Start(Ticker(ticks), "the orphan ticker");
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Contains("the orphan ticker")) << "the message names the routine";
}

}  // namespace
}  // namespace platform
