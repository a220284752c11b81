// EngineClock: the engine's frame clock. Game time is scaled by the time scale,
// real time is not; both count seconds since the clock was made.
//
// Pausing stops game time (tweens, game-time waits and Update's delta with
// it) and leaves real time running.
//
// One clock drives a run: the window loop uses SystemClock, headless runs and
// tests use VirtualClock and decide themselves how much time passes:
//
//   platform::VirtualClock clock;
//   clock.Advance(platform::VirtualClock::kHeadlessFrame);  // one 1/60 s frame
//   double t = clock.GameTime();                          // 0.01666...
#pragma once

#include <cstdint>

namespace platform {

class EngineClock {
 public:
  virtual ~EngineClock() = default;

  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  // Scaled length of the last frame, and its real length.
  double DeltaTime() const { return deltaTime_; }
  double RealDeltaTime() const { return realDeltaTime_; }
  int64_t FrameCount() const { return frameCount_; }
  double TimeScale() const { return timeScale_; }
  // Negative or NaN scales are refused (logged) and the scale stays.
  void SetTimeScale(double scale);
  // While paused (the application in the background) game time stands
  // still: frames have a game length of 0, real time goes on.
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }

 protected:
  // Ends one frame that lasted `realSeconds`; negative or NaN lengths count as 0.
  void StepFrame(double realSeconds);

 private:
  double gameTime_ = 0;
  double realTime_ = 0;
  double deltaTime_ = 0;
  double realDeltaTime_ = 0;
  int64_t frameCount_ = 0;
  double timeScale_ = 1;
  bool paused_ = false;
};

}  // namespace platform
