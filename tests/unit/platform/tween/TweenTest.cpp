/*
 * Checks the life of a single Tween: delay, start, updates, loops, completion and kill, all driven
 * by explicit Tweener::Update calls, so no real time passes. The fixture holds one value that the
 * tweens write and a list of events that their callbacks append to. A Tween is a handle: the
 * Tweener does the work, and the handle stays usable after the tween has ended or the Tweener is
 * gone. Several tests change or kill tweens from inside callbacks, where the order of creation
 * decides which one runs first.
 */
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class TweenTest : public testing::Test {
 protected:
  // Reads the value when called, not when the tween is made, which lets a test move it before the
  // tween starts.
  std::function<float()> Get() {
    return [this] { return value; };
  }
  std::function<void(float)> Set() {
    return [this](float v) { value = v; };
  }
  // A linear tween of `value` from 0 to 10 over one second.
  Tween Linear(float seconds = 1) { return tweener.FromTo(Set(), 0.f, 10.f, seconds).SetEase(Ease::Linear); }
  // Runs several equal frames, for tests where the number of updates matters and not just the
  // total time.
  void Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) tweener.Update(seconds);
  }

  Tweener tweener;
  float value = 0;
  std::vector<std::string> events;
};

TEST_F(TweenTest, ToReadsStartAfterDelayAndHandsLeftoverTimeOn) {
  value = 2;
  Tween tween = tweener.To(Get(), Set(), 12.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  tween.OnStart([this] { events.push_back("start"); });
  value = 4;  // moved before the delay ends: the tween starts from here
  tweener.Update(0.25f);
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(events.empty());
  // Elapsed leaves the delay out, so it is still 0 after 0.25 s of waiting.
  EXPECT_EQ(tween.Elapsed(), 0);
  tweener.Update(0.5f);  // 0.25 s of delay left, 0.25 s of play
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
  // The start is 4 and the distance 12 - 4 = 8, so a quarter of the way gives 6.
  EXPECT_FLOAT_EQ(value, 4 + 8 * 0.25f);
  tweener.Update(1);
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopTypesValuesAndCompletion) {
  struct Case {
    LoopType type;
    int loops;
    float probeAt;
    float probeValue;
    float endValue;
  };
  // With one-second loops from 0 to 10, a probe at 1.25 is a quarter into the second loop. Restart
  // gives 2.5, Yoyo runs back and gives 7.5, Incremental adds the first loop's 10 and gives 12.5.
  // Yoyo with an even number of loops ends at 0, and Incremental ends at 10 times the loops.
  const Case cases[] = {
      {LoopType::Restart, 3, 1.25f, 2.5f, 10},      {LoopType::Restart, 2, 0.5f, 5, 10},
      {LoopType::Yoyo, 3, 1.25f, 7.5f, 10},         {LoopType::Yoyo, 2, 1.75f, 2.5f, 0},
      {LoopType::Incremental, 3, 1.25f, 12.5f, 30}, {LoopType::Incremental, 2, 0.25f, 2.5f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
    int completions = 0;
    Tween tween = Linear().SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    tweener.Update(c.probeAt);
    EXPECT_FLOAT_EQ(value, c.probeValue);
    // Stops 0.01 s short of the end, and the next update passes it by the same amount, so float
    // rounding cannot decide the result. For three loops probed at 1.25 this step is 1.74 s.
    tweener.Update(static_cast<float>(c.loops) - c.probeAt - 0.01f);
    EXPECT_EQ(completions, 0);
    tweener.Update(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, c.endValue);
    EXPECT_FALSE(tween.IsActive());

    // One long frame crossing every loop ends in the same place, once.
    completions = 0;
    Linear().SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    tweener.Update(100);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, c.endValue);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
  bool completed = false;
  Tween tween = Linear().SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  // Loops count from 0 and even ones run forward, so a quarter into loop 1000 gives 2.5. The
  // tolerance below is wider because a float has less precision left at such a large time.
  tweener.Update(1000.25f);  // loop 1000 is a forward one
  EXPECT_TRUE(tween.IsActive());
  EXPECT_NEAR(value, 2.5f, 1e-2);
  // An endless tween has no last loop, so it finishes the one it is in. That is a forward loop,
  // hence 10 and not 0.
  tween.Complete();
  EXPECT_TRUE(completed);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbackOrderOverALife) {
  Tween tween = Linear()
                    .OnStart([this] { events.push_back("start"); })
                    .OnUpdate([this] { events.push_back("update " + std::to_string(value)); })
                    .OnComplete([this] { events.push_back("complete"); })
                    .OnKill([this] { events.push_back("kill"); });
  // The tween ends in the second frame. The third must add no event, which shows that nothing runs
  // after the kill.
  Step(3, 0.5f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"start", "update 5.000000", "update 10.000000", "complete", "kill"}));
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "plain");
    events.clear();
    Tween tween = Linear().OnComplete([this] { events.push_back("complete"); }).OnKill([this] {
      events.push_back("kill");
    });
    tweener.Update(0.25f);
    // A quarter of the way the value is 2.5. A plain kill leaves it there and skips OnComplete; a
    // completing kill first moves it to 10.
    tween.Kill(complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
    EXPECT_EQ(events, expected);
    tweener.Update(1);  // nothing moves any more
    EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
    tween.Kill(true);  // a second kill is a no-op
    EXPECT_EQ(events.size(), complete ? 2u : 1u);
  }
}

TEST_F(TweenTest, CompletingBeforeStartStillFiresStartFirst) {
  value = 3;
  Tween tween = tweener.To(Get(), Set(), 7.f, 1.f).SetDelay(5);
  tween.OnStart([this] { events.push_back("start"); }).OnComplete([this] { events.push_back("complete"); });
  // No update has run and the delay of 5 s is untouched. Completing skips both, but still has to
  // fire OnStart before OnComplete.
  tween.Complete();
  EXPECT_EQ(value, 7);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, KillByTargetLeavesOthersRunning) {
  int a = 0, b = 0;
  float other = 0;
  // The target serves only as an address to group tweens by; the ints are never read.
  Linear().SetTarget(&a);
  tweener.Delay(0.5f, [this] { events.push_back("timer of a"); }).SetTarget(&a);
  tweener.FromTo([&](float v) { other = v; }, 0.f, 1.f, 1.f).SetTarget(&b);
  tweener.Update(0.25f);
  EXPECT_TRUE(tweener.IsTweening(&a));
  // Counts the tween and the timer, both tagged with a. Completing also fires the timer early,
  // although only half of its delay has passed.
  EXPECT_EQ(tweener.Kill(&a, /*complete=*/true), 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(events, std::vector<std::string>{"timer of a"});
  EXPECT_FALSE(tweener.IsTweening(&a));
  EXPECT_TRUE(tweener.IsTweening(&b));
  EXPECT_EQ(tweener.ActiveCount(), 1);
  EXPECT_EQ(tweener.Kill(&a), 0);
  tweener.Update(1);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksDuringUpdateIsSafe) {
  // Killed from its own update, after dropping the very callback that runs.
  Tween self;
  // Must never fire, as a plain kill does not complete; the check for empty events below relies on
  // that.
  self = Linear().OnComplete([this] { events.push_back("self completed"); });
  self.OnUpdate([&] {
    if (value < 5) return;
    // Drops the callback while it is still running. The next line uses its captures, so the
    // running function must stay alive until it returns.
    self.OnUpdate(nullptr);
    self.Kill();
  });
  // An earlier tween's callback kills a later one before its turn, and starts a new one.
  float later = 0, spawnedValue = -1;
  Tween victim, spawned;
  // Made before the victim so that it runs first in the same update. The handles are declared
  // ahead because the callback captures them by reference.
  tweener.Delay(0, [&] {
    victim.Kill();
    spawned = tweener.FromTo([&](float v) { spawnedValue = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear);
  });
  victim = tweener.FromTo([&](float v) { later = v; }, 0.f, 1.f, 1.f);

  tweener.Update(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FALSE(self.IsActive());
  // The victim was killed before its first step, so its setter never ran with a value above 0.
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(spawnedValue, -1);  // made during the frame: first step in the next one
  EXPECT_TRUE(spawned.IsActive());

  tweener.Update(0.5f);
  EXPECT_FLOAT_EQ(spawnedValue, 0.5f);
  // Kills everything from inside an update, including the timer whose callback is running. The
  // spawned tween is completed to 1, while value stays at 5 because its tween is already gone.
  tweener.Delay(0, [&] { tweener.KillAll(/*complete=*/true); });
  tweener.Update(0.1f);
  EXPECT_FLOAT_EQ(spawnedValue, 1);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweener.ActiveCount(), 0);
}

TEST_F(TweenTest, PauseHoldsTimeIncludingTheDelay) {
  Tween tween = Linear().SetDelay(0.5f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Longer than delay and duration together, so a tween that was not held would have ended.
  tweener.Update(3);
  EXPECT_EQ(value, 0);
  tween.Play();
  // The full delay of 0.5 s is still to come, which leaves 0.25 s of play and a value of 2.5.
  tweener.Update(0.75f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, EndedAndEmptyHandlesAreHarmless) {
  Tween ended = Linear(0);  // zero duration: ends at the next update
  tweener.Update(0);
  EXPECT_EQ(value, 10);
  Tween empty;
  // A handle whose tween has ended and one that never had a tween must behave alike: setters still
  // chain, nothing fires, and times read as 0.
  for (Tween* handle : {&ended, &empty}) {
    handle->SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([this] { events.push_back("late"); });
    handle->Pause();
    handle->Play();
    handle->Kill(true);
    EXPECT_FALSE(handle->IsActive());
    EXPECT_FALSE(handle->IsPlaying());
    EXPECT_EQ(handle->Elapsed(), 0);
    EXPECT_EQ(handle->Duration(), 0);
  }
  EXPECT_TRUE(events.empty());
  {
    Tweener shortLived;
    // The handle outlives its Tweener, which is destroyed at the end of this block without firing
    // the pending timer.
    ended = shortLived.Delay(1, [this] { events.push_back("never"); });
  }
  EXPECT_FALSE(ended.IsActive());  // its Tweener is gone
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndSurvived) {
  LogCapture log;
  // A tween without a setter could not write its value, so the handle comes back inactive.
  Tween noSetter = tweener.To(Get(), nullptr, 1.f, 1.f);
  EXPECT_FALSE(noSetter.IsActive());
  Tween negative = Linear(-2);  // taken as zero: ends at once
  // A frame time that is not a number must still end the zero-length tween and leave the value at
  // exactly 10.
  tweener.Update(std::nanf(""));
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(negative.IsActive());
  // Three bad arguments were passed: the missing setter, the negative duration and the frame time.
  EXPECT_GE(log.Count(LogLevel::Warning), 3);
}

TEST_F(TweenTest, VectorAndColourValuesInterpolatePerComponent) {
  Vec2 position{10, 20};
  Color colour = Color::Clear();
  tweener.To([&] { return position; }, [&](Vec2 p) { position = p; }, Vec2{30, -20}, 1.f)
      .SetEase(Ease::Linear);
  tweener.FromTo([&](Color c) { colour = c; }, Color{1, 0, 0, 0}, Color{0, 1, 0.5f, 1}, 1.f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Incremental);
  // Half way, x goes from 10 to 20 and y from 20 to 0. The numbers are exact in binary, so the
  // results can be compared with EXPECT_EQ.
  tweener.Update(0.5f);
  EXPECT_EQ(position, (Vec2{20, 0}));
  EXPECT_EQ(colour, (Color{0.5f, 0.5f, 0.25f, 0.5f}));
}

}  // namespace
}  // namespace platform
