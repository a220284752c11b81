// TrailRenderer: a ribbon through the last positions of its node, fading
// from startColor at the head to endColor at the tail over `time` seconds
// and narrowing from startWidth to endWidth. Points are kept in world units,
// so the ribbon stays where the node has been.
//
//   auto* trail = mark->Find("Trail")->AddComponent<platform::TrailRenderer>();
//   trail->time = 0.4f;
//   trail->startColor = {0.79f, 0.6f, 0.23f, 1};
//   trail->Clear();                             // after a jump, so no streak is drawn
#pragma once

#include "platform/ui/UiGraphic.h"

#include <deque>

namespace platform {

class TrailRenderer : public UiGraphic {
 public:
  TrailRenderer() { raycastTarget = false; }

  float time = 0.5f;
  float startWidth = 16;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 4;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int PointCount() const { return static_cast<int>(points_.size()); }

  void LateUpdate(float deltaTime) override;
  void Draw(DrawContext& context) override;

 private:
  struct Point {
    Vec2 position;
    float age = 0;
  };
  std::deque<Point> points_;  // newest first
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
