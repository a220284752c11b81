/*
 * Exercises how a Promise passes its result to routines and to plain code that holds the Future.
 * Most tests start a small coroutine on the fixture's runner, settle the promise, call Frame to
 * run one Update and compare the trace or the flags the coroutine wrote. Settling only makes a
 * suspended waiter due, and the following Update resumes it. Pausing, stopping or destroying the
 * runner between those two steps covers the ways a wait can be cut short or delayed.
 */
#include "RoutineFixture.h"
#include "platform/core/Log.h"
#include "platform/routine/Future.h"
#include "platform/routine/Promise.h"
#include "platform/routine/Waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using FutureTest = RoutineFixture;

// Takes the future by value so that the coroutine frame holds its own copy while suspended;
// callers pass temporaries.
Task<void> AwaitText(Future<std::string> future, std::vector<std::string>* trace) {
  trace->push_back("waiting");
  try {
    trace->push_back("got " + co_await future);
  } catch (const std::exception& e) {
    trace->push_back(std::string("failed ") + e.what());
  }
}

TEST_F(FutureTest, AwaitResumesAtTheNextUpdateNeverInsideSetValue) {
  Promise<std::string> promise;
  runner.Start(AwaitText(promise.GetFuture(), &trace));
  Frame();
  promise.SetValue("settings");
  // Checked before Frame: the awaiter must not run on the stack of whoever calls SetValue.
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting"}));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "got settings"}));
}

TEST_F(FutureTest, EveryWayOfSettlingReachesTheAwaiter) {
  struct Case {
    const char* name;
    void (*settle)(std::unique_ptr<Promise<std::string>>&);
    std::string last;
  };
  const Case cases[] = {
      {"value", [](auto& p) { p->SetValue("ok"); }, "got ok"},
      {"exception", [](auto& p) { p->SetException(std::make_exception_ptr(std::runtime_error("time-out"))); },
       "failed time-out"},
      {"dropped producer", [](auto& p) { p.reset(); }, "failed promise dropped without a result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    auto promise = std::make_unique<Promise<std::string>>();
    runner.Start(AwaitText(promise->GetFuture(), &trace));
    // In the last case this destroys the promise while the routine still waits, so the waiter gets
    // an exception instead of hanging.
    c.settle(promise);
    Frame();
    EXPECT_EQ(trace.back(), c.last);
  }
}

TEST_F(FutureTest, ReadyFutureDoesNotSuspend) {
  Promise<std::string> promise;
  promise.SetValue("cached");
  runner.Start(AwaitText(promise.GetFuture(), &trace));
  // No Frame call comes first: Start alone runs the routine to its end.
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "got cached"}));
}

TEST_F(FutureTest, SeveralRoutinesAwaitTheSameFuture) {
  Promise<std::string> promise;
  Future<std::string> future = promise.GetFuture();
  runner.Start(AwaitText(future, &trace));
  runner.Start(AwaitText(future, &trace));
  promise.SetValue("atlas");
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "waiting", "got atlas", "got atlas"}));
}

TEST(FutureWithoutRoutines, ReadsAndSetsOnce) {
  LogCapture log;
  Promise<int> promise;
  Future<int> future = promise.GetFuture();
  EXPECT_TRUE(future.IsValid());
  EXPECT_FALSE(future.IsReady());
  EXPECT_THROW(future.Get(), std::logic_error);
  promise.SetValue(3);
  promise.SetValue(4);
  promise.SetException(std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_TRUE(promise.IsSet());
  EXPECT_FALSE(future.HasError());
  EXPECT_EQ(future.Get(), 3);
  // One warning for SetValue(4) and one for the late exception; both are dropped and the first
  // result, 3, stays.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);

  Future<int> empty;
  EXPECT_FALSE(empty.IsReady());
  EXPECT_THROW(empty.Get(), std::logic_error);

  Promise<void> done;
  Future<void> doneFuture = done.GetFuture();
  done.SetValue();
  EXPECT_TRUE(doneFuture.IsReady());
  EXPECT_NO_THROW(doneFuture.Get());
}

Task<void> AwaitDone(Future<void> future, bool* destroyed, bool* resumed) {
  // Lives in the coroutine frame, so the flag is set both when the routine ends and when it is
  // stopped.
  Guard guard{destroyed};
  co_await future;
  *resumed = true;
}

TEST_F(FutureTest, StoppedWaiterIsForgottenBeforeTheValueArrives) {
  Promise<void> promise;
  bool destroyed = false, resumed = false;
  TaskHandle handle = runner.Start(AwaitDone(promise.GetFuture(), &destroyed, &resumed));
  handle.Stop();
  // Stop destroys the suspended frame before it returns, without waiting for an Update.
  EXPECT_TRUE(destroyed);
  promise.SetValue();
  Frame();
  EXPECT_FALSE(resumed);
}

TEST_F(FutureTest, ValueArrivingWhilePausedIsDeliveredAfterUnpause) {
  Promise<void> promise;
  bool destroyed = false, resumed = false;
  TaskHandle handle = runner.Start(AwaitDone(promise.GetFuture(), &destroyed, &resumed));
  handle.Pause();
  promise.SetValue();
  Frame();
  // This Update passes with the result already there; the pause must hold it back without losing
  // it.
  EXPECT_FALSE(resumed);
  handle.Unpause();
  Frame();
  EXPECT_TRUE(resumed);
}

TEST(FutureLifetime, WaiterOutlivedByItsPromiseAcrossRunnerDestruction) {
  Promise<void> promise;
  bool destroyed = false, resumed = false;
  {
    // The inner scope ends the runner first, while the promise still has a waiter registered.
    RoutineRunner runner;
    runner.Start(AwaitDone(promise.GetFuture(), &destroyed, &resumed));
  }
  EXPECT_TRUE(destroyed);
  promise.SetValue();  // must not reach the dead runner
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace platform::testing
