/*
 * Checks how a Sequence places tweens, intervals and callbacks on one timeline and drives them
 * from Tweener::Update. The fixture's helpers build tweens on a shared value and record named
 * events, so a test can compare both the value and the exact order of callbacks. A sequence is
 * built first and then stepped; once it has started, further additions are refused. Tweens added
 * to a sequence are driven by it and cannot be stopped on their own.
 */
#include "platform/core/Log.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class SequenceTest : public testing::Test {
 protected:
  // A linear tween of `value` to `end`, starting from wherever it is then.
  Tween ValueTo(float end, float seconds, const std::string& name) {
    // The note is only a default: a later OnComplete on the returned tween replaces it, which some
    // tests use to drop or change the event.
    return tweener.To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear)
        .OnComplete(Note(name));
  }
  std::function<void()> Note(const std::string& what) {
    return [this, what] { events.push_back(what); };
  }
  // Frames of 0.125 s (exact in binary), noting the clock before each event.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Moved before Update, so an event is stamped with the end of the frame that ran it.
      clock += 0.125f;
      tweener.Update(0.125f);
    }
  }
  // The clock is read when the event fires, not when the callback is made. std::to_string prints
  // six decimals, hence "@0.250000".
  std::function<void()> NoteAt(const std::string& what) {
    return [this, what] { events.push_back(what + " @" + std::to_string(clock)); };
  }

  Tweener tweener;
  float value = 0;
  float clock = 0;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, TimelineOfAppendJoinIntervalCallbackAndInsert) {
  float scale = 0, alpha = 0;
  Sequence open = tweener.CreateSequence();
  // Scale and alpha share 0 to 0.25, the interval lasts until 0.75 and the callback fires there.
  // The last tween waits until 0.875 and plays until 1.125, the total length. The insert at 0.125
  // adds nothing to it.
  open.Append(tweener.FromTo([&](float s) { scale = s; }, 0.85f, 1.f, 0.25f)
                  .SetEase(Ease::Linear)
                  .OnComplete(NoteAt("scaled")))
      .Join(tweener.FromTo([&](float a) { alpha = a; }, 0.f, 1.f, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback(NoteAt("callback"))
      .Append(
          ValueTo(5, 0.25f, "unused").SetDelay(0.125f).OnStart(NoteAt("value starts")).OnComplete(nullptr))
      .Insert(0.125f, tweener.Delay(0, NoteAt("inserted")));
  open.OnComplete(NoteAt("sequence done"));
  // Changed after the sequence is built, so a start value read at build time would be 0 and the
  // checks below would fail.
  value = 2;
  EXPECT_FLOAT_EQ(open.Duration(), 1.125f);

  Frames(1);
  EXPECT_FLOAT_EQ(scale, 0.925f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  Frames(6);
  EXPECT_EQ(value, 2);  // its slot starts at 0.875: it reads its start then
  // Clock 1.0 is half way through the slot from 0.875 to 1.125, so the value is 2 + 3 * 0.5 = 3.5.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2 + 3 * 0.5f);
  Frames(1);
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(open.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"inserted @0.125000", "scaled @0.250000", "callback @0.750000",
                                              "value starts @0.875000", "sequence done @1.125000"}));
}

TEST_F(SequenceTest, ChainedTweensOnOneValueFollowEachOtherEvenInOneLongFrame) {
  // The first length stops inside "down", the second passes the whole one-second sequence. In
  // both, "down" must start from the 1 that "up" wrote within the same Update.
  for (float firstFrame : {0.75f, 10.f}) {
    SCOPED_TRACE(firstFrame);
    value = 0;
    events.clear();
    Sequence pulse = tweener.CreateSequence();
    pulse.Append(ValueTo(1, 0.5f, "up")).Append(ValueTo(0.5f, 0.5f, "down")).OnComplete(Note("pulse"));
    tweener.Update(firstFrame);
    if (firstFrame < 1) {
      EXPECT_FLOAT_EQ(value, 0.75f);  // half way from 1 down to 0.5
      tweener.Update(1);
    }
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "down", "pulse"}));
  }
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayChildren) {
  int pulses = 0;
  Sequence loop = tweener.CreateSequence();
  // This OnComplete replaces the note set by ValueTo, so "up" is counted in pulses and never shows
  // in events.
  loop.Append(ValueTo(1, 0.5f, "up").OnComplete([&] { ++pulses; }))
      .Append(ValueTo(3, 0.5f, "more"))
      .SetLoops(3)
      .OnComplete(Note("done"));
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(8);  // 1.25 s: 0.25 s into the second loop, replaying "up" from 0
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(pulses, 1);
  // The two remaining loops finish in one frame. Children must still complete once per loop, which
  // takes pulses from 1 to 3.
  tweener.Update(100);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(pulses, 3);
  // The child's callback runs in each of the three loops, the sequence's own only after the last.
  EXPECT_EQ(events, (std::vector<std::string>{"more", "more", "more", "done"}));
}

TEST_F(SequenceTest, NestedSequencesKeepTheirTiming) {
  Sequence inner = tweener.CreateSequence();
  inner.AppendInterval(0.25f).AppendCallback(NoteAt("inner"));
  Sequence outer = tweener.CreateSequence();
  outer.AppendCallback(NoteAt("outer starts"))
      .Append(inner)
      .Append(ValueTo(1, 0.25f, "").OnComplete(NoteAt("value")));
  outer.OnComplete(NoteAt("outer done"));
  // Only the outer sequence counts as active; the inner one and the tween now belong to it.
  EXPECT_EQ(tweener.ActiveCount(), 1);
  // The inner sequence fills 0 to 0.25 and the tween 0.25 to 0.5. The first callback is due at 0
  // but is stamped 0.125, the end of the first frame.
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"outer starts @0.125000", "inner @0.250000", "value @0.500000",
                                              "outer done @0.500000"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "plain");
    value = 0;
    events.clear();
    Tween first = ValueTo(1, 0.5f, "first").OnKill(Note("first killed"));
    Sequence sequence = tweener.CreateSequence();
    sequence.Append(first).AppendCallback(Note("callback")).Append(ValueTo(4, 0.5f, "second"));
    sequence.OnComplete(Note("sequence")).OnKill(Note("sequence killed"));
    tweener.Update(0.25f);
    // The sequence is half way through "first". With complete set, the rest of the timeline is
    // played to its end before the kill callbacks; without it, the value stays at 0.5 and only the
    // kill callbacks run, the child's first.
    sequence.Kill(complete);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(tweener.ActiveCount(), 0);
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"first",    "callback",     "second",
                                            "sequence", "first killed", "sequence killed"}
                 : std::vector<std::string>{"first killed", "sequence killed"};
    EXPECT_EQ(events, expected);
    EXPECT_FLOAT_EQ(value, complete ? 4 : 0.5f);
  }
}

TEST_F(SequenceTest, RefusesChangesThatWouldBreakTheTimeline) {
  LogCapture log;
  Tween child = ValueTo(1, 1, "child");
  Tween running = ValueTo(2, 1, "running");
  Sequence sequence = tweener.CreateSequence();
  sequence.Append(child);
  tweener.Update(0.5f);  // starts the sequence and the free tween
  sequence.Append(ValueTo(9, 1, "late")).AppendInterval(3);
  EXPECT_FLOAT_EQ(sequence.Duration(), 1);
  Sequence other = tweener.CreateSequence();
  // Refused for three reasons: "running" has already started, "child" belongs to another sequence,
  // and a sequence cannot contain itself. The duration therefore stays 0.
  other.Append(running).Append(child).Append(other);
  EXPECT_FLOAT_EQ(other.Duration(), 0);
  child.Kill();  // driven by its sequence
  child.Pause();
  EXPECT_TRUE(child.IsActive());
  // A lower bound: it checks that refusals are logged without fixing the exact number of messages.
  EXPECT_GE(log.Count(LogLevel::Warning), 6);
  // Brings the time to 1.5 s, past the one-second sequence. Had the Pause on the child worked, it
  // would not have ended here.
  tweener.Update(1);
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace platform
