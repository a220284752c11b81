/*
 * Pins down when the runner starts, resumes, pauses and ends routines. Start runs a coroutine up
 * to its first wait, Update resumes what has become due, and a separate EndOfFrame call serves the
 * end-of-frame waits. The coroutines report through a trace, counters or flags, so each test reads
 * as a timeline of Frame calls. The later tests change the runner from within, by stopping or
 * starting routines from a routine, a predicate or a frame destructor, and check that old handles
 * and old waits don't touch newer routines.
 */
#include "RoutineFixture.h"
#include "platform/core/Log.h"
#include "platform/routine/Promise.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Waits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <coroutine>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using RoutineRunnerTest = RoutineFixture;

// Leaves one entry per stretch of code between waits, so the trace shows which Update ran which
// stretch.
Task<void> Steps(std::string name, std::vector<std::string>* trace) {
  trace->push_back(name + " start");
  co_await NextFrame();
  trace->push_back(name + " frame 1");
  co_await NextFrame();
  trace->push_back(name + " frame 2");
}

TEST_F(RoutineRunnerTest, StartRunsUntilTheFirstWaitAndUpdateResumes) {
  runner.Start(Steps("a", &trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"a start"}));
  runner.Start(Steps("b", &trace));
  Frame();
  Frame();
  // Both routines have ended by now; an Update with nothing left to resume must add no entry.
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "b start", "a frame 1", "b frame 1", "a frame 2",
                                             "b frame 2"}));
  EXPECT_EQ(runner.Count(), 0u);
}

Task<void> Sleeper(std::string name, double seconds, std::vector<std::string>* trace) {
  co_await WaitForSeconds(seconds);
  trace->push_back(name);
}

TEST_F(RoutineRunnerTest, DueTimeWaitsResumeEarliestFirstThenInStartOrder) {
  runner.Start(Sleeper("c 0.75", 0.75, &trace));
  runner.Start(Sleeper("a 0.25", 0.25, &trace));
  runner.Start(Sleeper("b 0.5", 0.5, &trace));
  runner.Start(Sleeper("a' 0.25", 0.25, &trace));
  runner.Start(Sleeper("late 2", 2.0, &trace));
  // A single jump to t = 1.0 makes four waits due together. They resume by due time, not by start
  // order, and the two 0.25 s waits keep the order in which they were started. The 2 s wait stays
  // suspended.
  Frame(1.0, 1.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"a 0.25", "a' 0.25", "b 0.5", "c 0.75"}));
}

template <typename Wait>
Task<void> Mark(std::string name, Wait wait, std::vector<std::string>* trace) {
  // The wait object is a by-value parameter and so lives in the frame; the caller's temporary is
  // gone once the routine is suspended.
  co_await wait;
  trace->push_back(name);
}

Task<void> MarkFuture(Future<int> future, std::vector<std::string>* trace) {
  co_await future;
  trace->push_back("future");
}

Task<void> MarkUntil(std::vector<std::string>* trace) {
  co_await WaitUntil([] { return true; });
  trace->push_back("until");
}

TEST_F(RoutineRunnerTest, KindsOfWaitsResumeInTheDocumentedOrderWithinOneUpdate) {
  Promise<int> promise;
  // The routines are started in exactly the reverse of the expected order, so start order can't
  // produce the right result by accident.
  runner.Start(MarkUntil(&trace));
  runner.Start(Mark("real", WaitForRealMilliseconds(0), &trace));
  runner.Start(Mark("game", WaitForSeconds(0), &trace));
  runner.Start(MarkFuture(promise.GetFuture(), &trace));
  runner.Start(Mark("next frame", NextFrame(), &trace));
  promise.SetValue(1);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"next frame", "future", "game", "real", "until"}));
}

Task<void> SecondsThenDone(bool* done) {
  co_await WaitForSeconds(1.0);
  *done = true;
}
Task<void> ZeroSecondsThenDone(bool* done) {
  co_await WaitForSeconds(0.0);
  *done = true;
}
Task<void> NegativeSecondsThenDone(bool* done) {
  co_await WaitForSeconds(-3.0);
  *done = true;
}
Task<void> RealThenDone(bool* done) {
  co_await WaitForRealMilliseconds(500);
  *done = true;
}
Task<void> NextFrameThenDone(bool* done) {
  co_await NextFrame();
  *done = true;
}

TEST_F(RoutineRunnerTest, EachWaitEndsOnTheExpectedUpdate) {
  struct Case {
    const char* name;
    Task<void> (*routine)(bool*);
    double gameStep;
    double realStep;
    int updates;  // the Update that resumes it; 0 = never within 8
  };
  // The update counts follow from the steps: 1 s of game time at 0.25 per Update ends on the 4th,
  // at 0.5 on the 2nd, and 500 ms of real time at 0.25 s ends on the 2nd. With a game step of 0
  // the 1 s wait never ends, though real time reaches 2 s. Zero and negative waits still need one
  // Update, even one that doesn't move the clock.
  const Case cases[] = {
      {"game seconds", SecondsThenDone, 0.25, 0.25, 4},
      {"game seconds ignore real time", SecondsThenDone, 0.5, 0.0, 2},
      {"game seconds stand still at time scale 0", SecondsThenDone, 0.0, 0.25, 0},
      {"zero seconds wait for the next Update", ZeroSecondsThenDone, 0.0, 0.0, 1},
      {"negative seconds act as zero", NegativeSecondsThenDone, 0.0, 0.0, 1},
      {"real milliseconds ignore game scale", RealThenDone, 0.0, 0.25, 2},
      {"next frame", NextFrameThenDone, 0.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runner for each case starts its clocks at zero and keeps a routine that never finished
    // out of the next case.
    RoutineRunner local;
    bool done = false;
    local.Start(c.routine(&done));
    int resumedAt = 0;
    double game = 0.0, real = 0.0;
    // Stops at the first Update that sets the flag; if none of the 8 does, resumedAt keeps its 0.
    for (int update = 1; update <= 8 && !done; ++update) {
      game += c.gameStep;
      real += c.realStep;
      local.Update(game, real);
      if (done) resumedAt = update;
    }
    EXPECT_EQ(resumedAt, c.updates);
  }
}

TEST_F(RoutineRunnerTest, EndOfFrameWaitsResumeOnlyAtEndOfFrame) {
  runner.Start(Mark("end", EndOfFrame(), &trace));
  Frame();
  // Update alone must leave this wait suspended, however much time it adds.
  EXPECT_TRUE(trace.empty());
  runner.EndOfFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"end"}));
}

Task<void> UntilFlag(const bool* flag, int* checks, bool* done) {
  // Captures the pointers by value and counts its own calls, which shows how often the runner
  // evaluates the condition.
  co_await WaitUntil([flag, checks] {
    ++*checks;
    return *flag;
  });
  *done = true;
}

TEST_F(RoutineRunnerTest, WaitUntilIsCheckedOncePerUpdateAndNotAtOnce) {
  bool flag = false;
  int checks = 0;
  bool done = false;
  runner.Start(UntilFlag(&flag, &checks, &done));
  // Start suspends the routine without evaluating the condition, even once.
  EXPECT_EQ(checks, 0);
  Frame();
  Frame();
  EXPECT_EQ(checks, 2);
  flag = true;
  // Changing the flag resumes nothing by itself; the next Update has to see it.
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 3);
}

Task<void> UntilThrows(std::vector<std::string>* trace) {
  try {
    // The runner calls the predicate during Update, yet the exception has to surface at this
    // co_await, where the routine's own handler can catch it.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("view missing"); });
  } catch (const std::exception& e) {
    trace->push_back(e.what());
  }
}

TEST_F(RoutineRunnerTest, PredicateExceptionComesOutOfTheAwait) {
  runner.Start(UntilThrows(&trace));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"view missing"}));
}

// Counts a turn before each wait, so the number of turns is one more than the number of
// resumptions.
Task<void> LoopOn(int kind, int* turns) {
  for (;;) {
    ++*turns;
    if (kind == 0) co_await WaitForSeconds(0);
    if (kind == 1) co_await NextFrame();
    if (kind == 2) co_await WaitUntil([] { return true; });
  }
}

TEST_F(RoutineRunnerTest, LoopsAroundWaitsThatAreAlreadyOverTakeOneTurnPerUpdate) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    RoutineRunner local;
    int turns = 0;
    local.Start(LoopOn(kind, &turns));
    local.Update(1, 1);
    local.Update(2, 2);
    local.Update(3, 3);
    // One turn runs inside Start and one in each of the three Updates. If a wait that is already
    // over continued at once, the loop would never hand control back.
    EXPECT_EQ(turns, 4);
  }
}

Task<void> CountFrames(int* frames) {
  for (;;) {
    co_await NextFrame();
    ++*frames;
  }
}

TEST_F(RoutineRunnerTest, PausedRoutineDoesNotAdvanceAndUnpauseContinues) {
  int frames = 0;
  TaskHandle handle = runner.Start(CountFrames(&frames));
  Frame();
  handle.Pause();
  EXPECT_TRUE(handle.IsPaused());
  Frame();
  Frame();
  EXPECT_EQ(frames, 1);
  handle.Unpause();
  EXPECT_FALSE(handle.IsPaused());
  Frame();
  Frame();
  // One frame before the pause, none during the two paused Updates and two afterwards; the missed
  // frames are not made up.
  EXPECT_EQ(frames, 3);
}

TEST_F(RoutineRunnerTest, PausingDoesNotExtendGameTimeWaits) {
  bool expiredWhilePaused = false;
  bool resumedInTime = false;
  // Both waits are due at t = 1.0. The second routine is unpaused before that moment and the first
  // only after it, which separates a wait that ends on time from one that expires during a pause.
  TaskHandle first = runner.Start(SecondsThenDone(&expiredWhilePaused));
  TaskHandle second = runner.Start(SecondsThenDone(&resumedInTime));
  first.Pause();
  second.Pause();
  Frame(0.5, 0.5);
  second.Unpause();
  Frame(0.25, 0.25);  // t = 0.75
  EXPECT_FALSE(resumedInTime);
  Frame(0.25, 0.25);  // t = 1.0: on time, pause did not push it back
  EXPECT_TRUE(resumedInTime);
  Frame(1.0, 1.0);
  EXPECT_FALSE(expiredWhilePaused);
  first.Unpause();
  EXPECT_FALSE(expiredWhilePaused);  // never inside Unpause
  // A step of zero is enough: the wait has already expired, and only an Update is needed to
  // deliver it.
  Frame(0.0, 0.0);
  EXPECT_TRUE(expiredWhilePaused);
}

TEST_F(RoutineRunnerTest, WaitUntilIsNotCheckedWhilePaused) {
  // True from the start, so only the pause can keep the routine from finishing.
  bool flag = true;
  int checks = 0;
  bool done = false;
  TaskHandle handle = runner.Start(UntilFlag(&flag, &checks, &done));
  handle.Pause();
  Frame();
  Frame();
  EXPECT_EQ(checks, 0);
  handle.Unpause();
  Frame();
  EXPECT_TRUE(done);
}

Task<void> Guarded(bool* destroyed, bool* finished) {
  Guard guard{destroyed};
  co_await WaitForSeconds(10);
  *finished = true;
}

Task<int> GuardedChild(bool* destroyed) {
  Guard guard{destroyed};
  co_await WaitForSeconds(10);
  co_return 1;
}

Task<void> GuardedParent(bool* parentDestroyed, bool* childDestroyed) {
  Guard guard{parentDestroyed};
  // The child task is a temporary in the parent's frame, so destroying the parent's frame destroys
  // the child's as well.
  co_await GuardedChild(childDestroyed);
}

TEST_F(RoutineRunnerTest, StopDestroysTheFrameAndTheTasksItAwaits) {
  bool parent = false, child = false;
  TaskHandle handle = runner.Start(GuardedParent(&parent, &child));
  TaskHandle copy = handle;
  // Copies of a handle refer to the same routine, so stopping through one shows in the other.
  copy.Stop();
  EXPECT_TRUE(parent);
  EXPECT_TRUE(child);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(runner.Count(), 0u);
  handle.Stop();  // stopping again does nothing
  handle.Pause();
  EXPECT_FALSE(handle.IsPaused());
  // Passes the 10 s due time of the destroyed child, so a wait entry left behind would resume a
  // dead frame here.
  Frame(20, 20);
}

TEST_F(RoutineRunnerTest, HandlesOfEndedRoutinesDoNotReachTheirSlotsNextOwner) {
  bool finished = false, destroyed = false;
  TaskHandle ended = runner.Start(NextFrameThenDone(&finished));
  Frame();
  ASSERT_TRUE(finished);
  // May be stored where the finished routine was. The calls on the old handle below must still
  // have no effect on this one.
  TaskHandle reused = runner.Start(Guarded(&destroyed, &finished));
  ended.Stop();
  ended.Pause();
  EXPECT_FALSE(ended.IsRunning());
  EXPECT_TRUE(reused.IsRunning());
  EXPECT_FALSE(reused.IsPaused());
  EXPECT_FALSE(destroyed);
  // A default-constructed handle refers to no routine and can be asked without one.
  EXPECT_FALSE(TaskHandle().IsRunning());
}

TEST(RoutineRunnerLifetime, DestroyingTheRunnerDestroysRoutinesAndLeavesHandlesSafe) {
  bool destroyed = false, finished = false;
  // Declared outside the block so that it outlives the runner; the calls after the block must do
  // nothing rather than reach the destroyed runner.
  TaskHandle handle;
  {
    RoutineRunner runner;
    handle = runner.Start(Guarded(&destroyed, &finished));
  }
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(handle.IsRunning());
  handle.Stop();
  handle.Unpause();
}

// Takes a pointer because the other routine's handle is assigned only after this one has started;
// it is read after the wait.
Task<void> StopsOther(const TaskHandle* other, std::vector<std::string>* trace) {
  co_await WaitForSeconds(1);
  other->Stop();
  trace->push_back("stopped other");
}

TEST_F(RoutineRunnerTest, StoppingARoutineThatIsDueInTheSameUpdateSkipsIt) {
  bool destroyed = false, finished = false;
  TaskHandle victim;
  runner.Start(StopsOther(&victim, &trace));
  victim = runner.Start(Guarded(&destroyed, &finished));
  // At t = 10 both waits are due, at 1 and at 10. The earlier one resumes first and stops a
  // routine that the same Update would have resumed next.
  Frame(10, 10);
  EXPECT_EQ(trace, (std::vector<std::string>{"stopped other"}));
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(finished);
}

TEST_F(RoutineRunnerTest, StoppedRoutinesPendingWaitDoesNotWakeTheNextRoutineInItsSlot) {
  bool destroyed = false, finished = false, early = false;
  TaskHandle stopped = runner.Start(SecondsThenDone(&early));
  stopped.Stop();
  runner.Start(Guarded(&destroyed, &finished));  // takes the freed slot, waits 10 s
  // The stopped routine's wait was due at 1.0. If it were matched by slot alone, it would wake the
  // new routine here, 8 s early.
  Frame(2.0, 2.0);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(early);
  Frame(10.0, 10.0);
  EXPECT_TRUE(finished);
}

Task<void> StopsItself(const TaskHandle* self, bool* destroyed, std::vector<std::string>* trace) {
  Guard guard{destroyed};
  co_await NextFrame();
  self->Stop();
  // The handle reports the routine as ended straight after Stop, although its code keeps running
  // until the next co_await. There the frame is destroyed, so the last entry is never written.
  trace->push_back(self->IsRunning() ? "still running" : "stopping");
  co_await NextFrame();
  trace->push_back("after stop");
}

TEST_F(RoutineRunnerTest, StoppingItselfTakesEffectAtTheNextSuspension) {
  bool destroyed = false;
  TaskHandle self;
  // The routine reads this variable only after its first wait, by which time the assignment has
  // happened.
  self = runner.Start(StopsItself(&self, &destroyed, &trace));
  Frame();
  EXPECT_TRUE(destroyed);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"stopping"}));
}

Task<void> StopsOnDestruction(TaskHandle other) {
  struct StopOther {
    TaskHandle handle;
    // Runs while the runner is destroying this frame, so Stop is entered again from within a Stop
    // or from the runner's destructor.
    ~StopOther() { handle.Stop(); }
  } stopper{other};
  co_await WaitForSeconds(10);
}

TEST_F(RoutineRunnerTest, FrameDestructorsMayStopOtherRoutines) {
  bool destroyed = false, finished = false;
  TaskHandle inner = runner.Start(Guarded(&destroyed, &finished));
  TaskHandle outer = runner.Start(StopsOnDestruction(inner));
  outer.Stop();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(runner.Count(), 0u);
  // Also while the runner itself goes away.
  bool destroyedAtEnd = false;
  TaskHandle lastInner = runner.Start(Guarded(&destroyedAtEnd, &finished));
  runner.Start(StopsOnDestruction(lastInner));
}

Task<void> Spawner(RoutineRunner* runner, int children, std::vector<std::string>* trace) {
  co_await NextFrame();
  // Each child runs to its first wait inside this call, in the middle of the parent's Update.
  for (int i = 0; i < children; ++i) runner->Start(Steps("child" + std::to_string(i), trace));
  trace->push_back("spawned");
}

TEST_F(RoutineRunnerTest, RoutinesStartedDuringUpdateRunAtOnceAndWaitForTheNextUpdate) {
  runner.Start(Spawner(&runner, 200, &trace));  // enough to move the runner's storage
  Frame();
  // 200 child starts plus the parent's own entry. No child has reached frame 1, although NextFrame
  // was requested during an Update.
  ASSERT_EQ(trace.size(), 201u);
  EXPECT_EQ(trace.front(), "child0 start");
  EXPECT_EQ(trace.back(), "spawned");
  trace.clear();
  Frame();
  EXPECT_EQ(trace.size(), 200u);
  EXPECT_EQ(trace.front(), "child0 frame 1");
}

Task<void> StopsItselfInPredicate(const TaskHandle* self, bool* destroyed) {
  Guard guard{destroyed};
  co_await WaitUntil([self] {
    // Stops the routine while its own predicate is still executing. The false result would
    // otherwise keep it waiting, so only the stop can end it.
    self->Stop();
    return false;
  });
}

TEST_F(RoutineRunnerTest, PredicateMayStopItsOwnRoutine) {
  bool destroyed = false;
  TaskHandle self;
  self = runner.Start(StopsItselfInPredicate(&self, &destroyed));
  Frame();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(runner.Count(), 0u);
  // One more Update shows that no check of the destroyed routine's condition is left over.
  Frame();
}

Task<void> CallsUpdate(RoutineRunner* runner) {
  co_await NextFrame();
  runner->Update(100, 100);
}

Task<void> AwaitsForeignAwaitable(bool* destroyed) {
  Guard guard{destroyed};
  co_await std::suspend_always{};
}

TEST_F(RoutineRunnerTest, MisuseIsLoggedAndTheRunnerCarriesOn) {
  LogCapture log;
  runner.Start(Task<void>());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));

  runner.Start(CallsUpdate(&runner));
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "from inside a routine"));
  // The nested Update(100, 100) is refused as a whole, so the clock still shows the outer frame's
  // 0.25.
  EXPECT_EQ(runner.GameSeconds(), 0.25);

  bool destroyed = false;
  // This awaitable suspends without registering any wait with the runner. The runner notices
  // during Start and destroys the routine instead of keeping it suspended for good.
  runner.Start(AwaitsForeignAwaitable(&destroyed));
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no runner resumes"));

  bool done = false;
  runner.Start(SecondsThenDone(&done));
  // The clock stood at 0.25 when the 1 s wait began. Ignoring the bad value keeps that time, so
  // the following frame reaches 1.25 and ends the wait.
  runner.Update(std::nan(""), 0.5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite"));
  Frame(1.0, 1.0);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform::testing
