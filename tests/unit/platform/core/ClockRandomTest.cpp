/*
 * Checks the clocks and the random source. The virtual clock moves only by what a test hands it,
 * so its times are exact up to rounding; the system clock follows real time, so its tests sleep
 * and compare with bounds. The random source keeps one global state, which each test seeds first
 * to get the same draws on every run.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SystemClock.h"
#include "platform/core/VirtualClock.h"

namespace platform {
namespace {

TEST(VirtualClockTest, ScaledGameTimeAndRealTime) {
  VirtualClock clock;
  for (int i = 0; i < 60; ++i) clock.Advance(VirtualClock::kHeadlessFrame);
  EXPECT_NEAR(clock.GameTime(), 1.0, 1e-9);
  clock.SetTimeScale(0.5);
  // One real second at half speed adds 0.5 to game time and 1.0 to real time, on top of the first
  // second made of sixty frames.
  clock.Advance(1.0);
  EXPECT_NEAR(clock.GameTime(), 1.5, 1e-9);
  EXPECT_NEAR(clock.RealTime(), 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(clock.RealDeltaTime(), 1.0);
  EXPECT_EQ(clock.FrameCount(), 61);

  LogCapture capture;
  clock.SetTimeScale(-1);
  clock.Advance(-3);  // counts as an empty frame
  // The negative scale is refused and 0.5 stays. The negative step moves no time, yet its frame is
  // counted.
  EXPECT_DOUBLE_EQ(clock.TimeScale(), 0.5);
  EXPECT_NEAR(clock.GameTime(), 1.5, 1e-9);
  EXPECT_EQ(clock.FrameCount(), 62);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST(SystemClockTest, TicksNeverGoBackwards) {
  SystemClock clock;
  clock.Tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  clock.Tick();
  EXPECT_EQ(clock.FrameCount(), 2);
  EXPECT_GT(clock.DeltaTime(), 0.0);
  EXPECT_GE(clock.GameTime(), clock.DeltaTime());
}

// The engine restarts its clock on resume: a phone's loop sleeps in the
// background, and the time away must not become one frame.
TEST(SystemClockTest, AfterARestartTheNextFrameLeavesOutTheTimeBefore) {
  SystemClock clock;
  clock.Tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  clock.Restart();
  clock.Tick();
  // A restart keeps the frame count.
  EXPECT_EQ(clock.FrameCount(), 2);
  // The sleep alone lasted at least 0.3 seconds, so a delta below that proves it was left out.
  EXPECT_LT(clock.DeltaTime(), 0.3);
  EXPECT_LT(clock.RealTime(), 0.3);
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndHandlesEmptyRanges) {
  Random::Seed(1234);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // The five values from -2 to 2; 2000 draws make missing one of them practically impossible.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(7, 7), 7);
  // With whole numbers, an empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(9, 2), 9);
  EXPECT_EQ(Random::Range(5, 6), 5);
  // The width of this range does not fit in an int, so computing it as one would overflow.
  int wide = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
  Random::Seed(99);
  for (int i = 0; i < 5000; ++i) {
    float unit = Random::Value();
    ASSERT_GE(unit, 0.f);
    ASSERT_LT(unit, 1.f);
    float ranged = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(ranged, -1.5f);
    ASSERT_LE(ranged, 2.5f);
    // Unlike whole numbers, reversed float bounds still give a draw between the two.
    float reversed = Random::Range(3.f, 1.f);
    ASSERT_GE(reversed, 1.f);
    ASSERT_LE(reversed, 3.f);
  }
  EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
  Random::Seed(42);
  int a = Random::Range(0, 1000000);
  // Both kinds of draw advance the same sequence, so they must be repeated in the same order.
  float b = Random::Value();
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
}

}  // namespace
}  // namespace platform
