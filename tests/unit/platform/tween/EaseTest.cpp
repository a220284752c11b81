/*
 * Checks the easing curves as plain functions of t, and the conversion between a curve and its
 * name. One test walks the whole enum for the rules the curves share, one compares single points
 * with known results, and one samples a curve for its peak.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The loop below runs from 0 to this value, so it must stay the last enumerator; a curve added
// after it would go untested.
constexpr Ease kLast = Ease::InOutElastic;

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  for (int i = 0; i <= static_cast<int>(kLast); ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6);
    EXPECT_NEAR(EaseValue(ease, -3), 0, 1e-6);
    EXPECT_NEAR(EaseValue(ease, 7), 1, 1e-6);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  // A failed parse must leave the caller's value as it was.
  Ease untouched = Ease::OutQuad;
  EXPECT_FALSE(ParseEase("OutWobble", untouched));
  EXPECT_EQ(untouched, Ease::OutQuad);
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked out from the formulas, for example InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutExpo, 0.5f, 1 - 1.f / 32},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, OutBackOvershootsByAboutTenPercent) {
  float peak = 0;
  // Samples t in steps of 0.001, fine enough to come within the tolerance of the true peak.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.f));
  EXPECT_NEAR(peak, 1.1f, 1e-3);
}

}  // namespace
}  // namespace platform
