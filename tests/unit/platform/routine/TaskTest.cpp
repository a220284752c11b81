/*
 * Covers tasks that await other tasks: values and exceptions travel from child to parent, while
 * the runner sees a single routine. A child that waits suspends the whole chain, and a child that
 * finishes at once lets its parent go on in the same Update. An exception that leaves the
 * outermost task ends that routine and is logged.
 */
#include "RoutineFixture.h"
#include "platform/core/Log.h"
#include "platform/routine/Task.h"
#include "platform/routine/Waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace platform::testing {
namespace {

using TaskTest = RoutineFixture;

Task<int> Coins(int base) {
  co_await NextFrame();
  co_return base + 1;
}

Task<std::string> Label(int base) {
  const int coins = co_await Coins(base);
  const int more = co_await Coins(coins);
  co_return "coins " + std::to_string(more);
}

// The result is move-only, so it has to be moved out to the awaiter; a copy wouldn't compile.
Task<std::unique_ptr<int>> Boxed(int value) {
  co_return std::make_unique<int>(value);
}

Task<void> Collect(std::string* out) {
  *out = co_await Label(1);
  std::unique_ptr<int> boxed = co_await Boxed(7);
  *out += " box " + std::to_string(*boxed);
}

TEST_F(TaskTest, NestedTasksHandValuesUpAcrossFrames) {
  std::string out;
  TaskHandle handle = runner.Start(Collect(&out));
  Frame();
  // The first Frame ends Coins(1) with 2 and starts Coins(2), which waits again. The second ends
  // that with 3, and Boxed then finishes without needing another frame.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(handle.IsRunning());
  Frame();
  EXPECT_EQ(out, "coins 3 box 7");
  EXPECT_FALSE(handle.IsRunning());
}

Task<void> Lazy(bool* ran) {
  *ran = true;
  co_return;
}

TEST(TaskLifetime, StartsOnlyWhenAwaitedAndDestroysUnawaitedFrames) {
  bool ran = false;
  { Task<void> task = Lazy(&ran); }
  // Creating a task runs none of its body, and leaving the block destroys the frame that never
  // started.
  EXPECT_FALSE(ran);
}

Task<int> Immediate(int value) {
  co_return value;
}

Task<void> SumMany(int count, long long* sum) {
  for (int i = 0; i < count; ++i) *sum += co_await Immediate(i);
}

// Each await hands control to the child and back without nesting calls; a chain
// this long would overflow the stack otherwise (also under the sanitizers).
TEST_F(TaskTest, ManyTasksThatFinishAtOnceDoNotGrowTheStack) {
  long long sum = 0;
  runner.Start(SumMany(200000, &sum));
  EXPECT_EQ(sum, 200000LL * 199999 / 2);
}

Task<int> Fails(const char* message) {
  co_await NextFrame();
  throw std::runtime_error(message);
}

Task<void> CatchesChildFailure(std::vector<std::string>* trace) {
  try {
    co_await Fails("no picture");
  } catch (const std::runtime_error& e) {
    trace->push_back(std::string("caught ") + e.what());
  }
  co_await NextFrame();
  trace->push_back("went on");
}

TEST_F(TaskTest, AwaiterReceivesTheChildsException) {
  LogCapture log;
  runner.Start(CatchesChildFailure(&trace));
  Frame();
  Frame();
  // The child throws during an Update, after the parent was suspended, yet the parent's handler
  // catches it and the routine goes on to another wait.
  EXPECT_EQ(trace, (std::vector<std::string>{"caught no picture", "went on"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

Task<void> LetsChildFailureEscape(bool* after) {
  co_await Fails("table row 12 missing");
  *after = true;
}

Task<void> ThrowsOddType() {
  co_await NextFrame();
  // Not a std::exception, so there is no message to log and the runner reports an unknown type.
  throw 42;
}

TEST_F(TaskTest, EscapingExceptionEndsRoutineAndIsLoggedWithItsMessage) {
  LogCapture log;
  bool after = false;
  TaskHandle failing = runner.Start(LetsChildFailureEscape(&after));
  TaskHandle odd = runner.Start(ThrowsOddType());
  Frame();
  EXPECT_FALSE(after);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_FALSE(odd.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "table row 12 missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown type"));
  EXPECT_EQ(runner.Count(), 0u);
}

Task<void> AwaitsEmptyTask() {
  Task<int> empty;
  co_await empty;
}

TEST_F(TaskTest, AwaitingAnEmptyTaskFailsTheRoutineOnly) {
  LogCapture log;
  runner.Start(AwaitsEmptyTask());
  // The failure comes up inside Start, with no Update, and is logged instead of being thrown at
  // the caller.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "empty Task"));
}

}  // namespace
}  // namespace platform::testing
