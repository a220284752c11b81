// Per-frame cost of RoutineRunner::Update with many routines looping on waits.
//
// Arguments: routines, frames per measured run (at 60 frames per second). The
// "frame" counter is the time of one Update: it should stay flat as runs get longer
// and grow linearly with the number of routines.
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Waits.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using platform::NextFrame;
using platform::RoutineRunner;
using platform::Task;
using platform::WaitForSeconds;

constexpr double kFrameSeconds = 1.0 / 60.0;

Task<void> SleepRandomly(std::mt19937* random) {
  std::uniform_real_distribution<double> seconds(0.1, 3.0);
  for (;;) co_await WaitForSeconds(seconds(*random));
}

Task<void> EveryFrame(long long* frames) {
  for (;;) {
    co_await NextFrame();
    ++*frames;
  }
}

void RunFrames(benchmark::State& state, RoutineRunner& runner) {
  const int frames = static_cast<int>(state.range(1));
  double now = 0.0;
  for (auto _ : state) {
    for (int frame = 0; frame < frames; ++frame) {
      now += kFrameSeconds;
      runner.Update(now, now);
    }
  }
  state.counters["frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WaitForSecondsUpdate(benchmark::State& state) {
  std::mt19937 random(7);
  RoutineRunner runner;
  for (int i = 0; i < state.range(0); ++i) runner.Start(SleepRandomly(&random));
  RunFrames(state, runner);
}

void BM_NextFrameUpdate(benchmark::State& state) {
  long long frames = 0;
  RoutineRunner runner;
  for (int i = 0; i < state.range(0); ++i) runner.Start(EveryFrame(&frames));
  RunFrames(state, runner);
  benchmark::DoNotOptimize(frames);
}

}  // namespace

BENCHMARK(BM_WaitForSecondsUpdate)
    ->ArgNames({"routines", "frames"})
    ->ArgsProduct({{1000, 10000}, {60, 3600}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextFrameUpdate)
    ->ArgNames({"routines", "frames"})
    ->ArgsProduct({{1000, 10000}, {60}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
