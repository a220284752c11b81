/*
 * Turns a list of points into a path that answers for a position at a fraction of its length.
 * Construction walks the path in small steps and stores the running length in a table; a lookup
 * searches that table for the wanted length and converts the hit back to a segment and a local
 * parameter. Both steps use the same segment function, so the table measures the very curve that
 * is drawn.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kCurveSamplesPerSegment = 32;
constexpr float kSamePoint = 1e-5f;

float Distance(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Blends a and b for knot times ta, tb at time t (one step of Barry and
// Goldman's pyramid).
Vec3 Blend(Vec3 a, Vec3 b, float ta, float tb, float t) {
  float span = tb - ta;
  // Coinciding knots would divide by zero below.
  if (span <= 0) return a;
  return a * ((tb - t) / span) + b * ((t - ta) / span);
}

}  // namespace

PathCurve::PathCurve(std::vector<Vec3> points, PathType type) : type_(type) {
  for (const Vec3& p : points) {
    if (points_.empty() || Distance(points_.back(), p) > kSamePoint) points_.push_back(p);
  }
  samplesPerSegment_ = type == PathType::CatmullRom ? kCurveSamplesPerSegment : 1;
  if (points_.size() < 2) return;
  size_t samples = (points_.size() - 1) * static_cast<size_t>(samplesPerSegment_);
  distances_.reserve(samples + 1);
  distances_.push_back(0);
  Vec3 previous = points_.front();
  for (size_t k = 1; k <= samples; ++k) {
    // A sample on a joint belongs to the segment it ends: with 32 samples, k = 32 is segment 0 at
    // u = 1 and k = 33 is segment 1 at u = 1/32.
    size_t segment = (k - 1) / static_cast<size_t>(samplesPerSegment_);
    float u = static_cast<float>(k - segment * samplesPerSegment_) / static_cast<float>(samplesPerSegment_);
    Vec3 current = SegmentPoint(segment, u);
    distances_.push_back(distances_.back() + Distance(previous, current));
    previous = current;
  }
}

Vec3 PathCurve::Evaluate(float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || !(Length() > 0)) return points_.front();
  float wanted = std::clamp(t, 0.f, 1.f) * Length();
  // On a linear path through (0, 0), (100, 0), (100, 100) the table is 0, 100, 200. t = 0.75 wants
  // 150, which gives k = 1, sample 1.5, and so segment 1 at u = 0.5.
  auto above = std::upper_bound(distances_.begin(), distances_.end(), wanted);
  if (above == distances_.end()) return points_.back();
  size_t k = static_cast<size_t>(above - distances_.begin()) - 1;
  float from = distances_[k], span = *above - from;
  float sample = static_cast<float>(k) + (span > 0 ? (wanted - from) / span : 0);
  float segments = sample / static_cast<float>(samplesPerSegment_);
  // Rounding can lift the value to the segment count itself; the cap keeps segment + 1 a valid
  // index.
  size_t segment = std::min(static_cast<size_t>(segments), points_.size() - 2);
  return SegmentPoint(segment, segments - static_cast<float>(segment));
}

Vec3 PathCurve::SegmentPoint(size_t segment, float u) const {
  if (type_ == PathType::Linear) return Vec3::Lerp(points_[segment], points_[segment + 1], u);
  return CatmullRomPoint(segment, u);
}

Vec3 PathCurve::CatmullRomPoint(size_t segment, float u) const {
  auto i = static_cast<std::ptrdiff_t>(segment);
  Vec3 p0 = PointOrMirror(i - 1), p1 = points_[segment], p2 = points_[segment + 1], p3 = PointOrMirror(i + 2);
  float t0 = 0;
  float t1 = t0 + std::sqrt(Distance(p0, p1));
  float t2 = t1 + std::sqrt(Distance(p1, p2));
  float t3 = t2 + std::sqrt(Distance(p2, p3));
  float t = t1 + (t2 - t1) * u;
  Vec3 a1 = Blend(p0, p1, t0, t1, t), a2 = Blend(p1, p2, t1, t2, t), a3 = Blend(p2, p3, t2, t3, t);
  Vec3 b1 = Blend(a1, a2, t0, t2, t), b2 = Blend(a2, a3, t1, t3, t);
  return Blend(b1, b2, t1, t2, t);
}

// Needs at least two points. With x values 0 and 100 at the start, index -1 gives -100.
Vec3 PathCurve::PointOrMirror(std::ptrdiff_t index) const {
  auto last = static_cast<std::ptrdiff_t>(points_.size()) - 1;
  if (index < 0) return points_[0] * 2 - points_[1];
  if (index > last) return points_[last] * 2 - points_[last - 1];
  return points_[static_cast<size_t>(index)];
}

}  // namespace platform
