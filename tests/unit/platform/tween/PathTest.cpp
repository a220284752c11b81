#include "platform/tween/PathCurve.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

float Distance(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A zigzag with a sharp turn and uneven spacing, the hard case for speed.
const std::vector<Vec3> kZigzag{{0, 0, 0}, {300, 0, 0}, {300, 40, 0}, {0, 400, 10}, {500, 500, 10}};

TEST(PathCurveTest, LinearPathIsMeasuredAlongItsLength) {
  PathCurve curve({{0, 0, 0}, {100, 0, 0}, {100, 50, 4}}, PathType::Linear);
  EXPECT_NEAR(curve.Length(), 100 + std::sqrt(2516.f), 1e-3);
  EXPECT_EQ(curve.Evaluate(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(curve.Evaluate(1), (Vec3{100, 50, 4}));
  Vec3 corner = curve.Evaluate(100 / curve.Length());
  EXPECT_NEAR(corner.x, 100, 1e-3);
  EXPECT_NEAR(corner.y, 0, 1e-3);
  Vec3 quarter = curve.Evaluate(0.25f);
  EXPECT_NEAR(quarter.x, curve.Length() / 4, 1e-3);
}

TEST(PathCurveTest, PassesThroughEveryPointAtConstantSpeed) {
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
    PathCurve curve(kZigzag, type);
    constexpr int kSteps = 2000;
    std::vector<Vec3> walk;
    for (int i = 0; i <= kSteps; ++i) walk.push_back(curve.Evaluate(static_cast<float>(i) / kSteps));
    for (const Vec3& point : kZigzag) {
      float nearest = 1e9f;
      for (const Vec3& p : walk) nearest = std::min(nearest, Distance(p, point));
      EXPECT_LT(nearest, curve.Length() / kSteps) << point.x << "," << point.y;
    }
    EXPECT_EQ(walk.front(), kZigzag.front());
    EXPECT_NEAR(Distance(walk.back(), kZigzag.back()), 0, 1e-3);
    // Equal steps of t cover equal distances along the path (measured on
    // fine chords, so that corners do not shorten a step).
    const float expected = curve.Length() / 100;
    for (int i = 0; i < 100; ++i) {
      float travelled = 0;
      for (int k = 0; k < 50; ++k) {
        float t = (i + k / 50.f) / 100;
        travelled += Distance(curve.Evaluate(t), curve.Evaluate(t + 1 / 5000.f));
      }
      EXPECT_NEAR(travelled, expected, expected * 0.03f) << "step " << i;
    }
  }
}

TEST(PathCurveTest, DegeneratePaths) {
  EXPECT_EQ(PathCurve({}, PathType::CatmullRom).Evaluate(0.5f), (Vec3{}));
  EXPECT_EQ(PathCurve({{3, 4, 5}}, PathType::Linear).Evaluate(0.5f), (Vec3{3, 4, 5}));
  // Repeated points are dropped instead of stalling or dividing by zero.
  PathCurve repeated({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, PathType::CatmullRom);
  EXPECT_EQ(repeated.Points().size(), 3u);
  Vec3 middle = repeated.Evaluate(0.5f);
  EXPECT_TRUE(std::isfinite(middle.x) && std::isfinite(middle.y));
}

TEST(PathTweenTest, StartsFromTheCurrentValueAndShiftsOnIncrementalLoops) {
  Tweener tweener;
  Vec3 position{-100, 0, 7};
  Tween tween = tweener
                    .Path([&] { return position; }, [&](Vec3 p) { position = p; }, {{0, 0, 7}, {0, 100, 7}},
                          2, PathType::Linear)
                    .SetEase(Ease::Linear)
                    .SetLoops(2, LoopType::Incremental);
  position = {-200, 0, 7};  // where it is when the first step comes
  tweener.Update(1);
  EXPECT_NEAR(position.x, -50, 1e-3);  // half of a 300-unit path: 200 along x, 100 up
  EXPECT_NEAR(position.y, 0, 1e-3);
  EXPECT_EQ(position.z, 7);
  tweener.Update(1);
  EXPECT_NEAR(position.y, 100, 1e-3);
  tweener.Update(2);  // the second loop starts at the first one's end
  EXPECT_NEAR(position.x, 200, 1e-3);
  EXPECT_NEAR(position.y, 200, 1e-3);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace platform
