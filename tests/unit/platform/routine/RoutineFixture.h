// Shared by the routine tests: a runner driven by a virtual clock, and a guard that
// reports when the frame holding it is destroyed.
#pragma once

#include "platform/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {

struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class RoutineFixture : public ::testing::Test {
 protected:
  void Frame(double gameStep = 0.25, double realStep = 0.25) {
    game += gameStep;
    real += realStep;
    runner.Update(game, real);
  }

  double game = 0.0;
  double real = 0.0;
  std::vector<std::string> trace;
  RoutineRunner runner;  // last: destroyed first, while the trace is still alive
};

}  // namespace platform::testing
