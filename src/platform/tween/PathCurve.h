// PathCurve: a path through points, walked at constant speed.
//
// Linear paths are straight segments; Catmull-Rom paths are the centripetal
// kind (knots spaced by the square root of the distance between points), which
// passes through every point without the loops and cusps that the uniform kind
// makes round sharp turns. The ends get mirrored neighbours, so the curve
// leaves the first point towards the second and arrives at the last from the
// one before. Points that repeat their predecessor are dropped.
//
// Evaluate(t) is parameterised by arc length: t = 0.5 is half way along the
// path's length, measured on a sampled table (exact for linear paths).
//
//   platform::PathCurve curve({{0, 0}, {100, 0}, {100, 100}}, platform::PathType::CatmullRom);
//   platform::Vec3 halfWay = curve.Evaluate(0.5f);
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace platform {

enum class PathType { Linear, CatmullRom };

class PathCurve {
 public:
  PathCurve() = default;
  PathCurve(std::vector<Vec3> points, PathType type);

  // The point at fraction t (clamped to 0..1) of the length; the only point
  // of a one-point path, and zero for an empty one.
  Vec3 Evaluate(float t) const;
  float Length() const { return distances_.empty() ? 0 : distances_.back(); }
  const std::vector<Vec3>& Points() const { return points_; }
  PathType Type() const { return type_; }

 private:
  // The curve on segment `segment` at its own parameter u in 0..1.
  Vec3 SegmentPoint(size_t segment, float u) const;
  Vec3 CatmullRomPoint(size_t segment, float u) const;
  Vec3 PointOrMirror(std::ptrdiff_t index) const;

  std::vector<Vec3> points_;
  PathType type_ = PathType::Linear;
  int samplesPerSegment_ = 1;
  std::vector<float> distances_;  // length up to sample k, k / samplesPerSegment_ in segments
};

}  // namespace platform
