/*
 * Converts points with one uniform scale and one centring offset, both worked out on each call
 * from the stored sizes, so a new screen size takes effect at once.
 */
#include "platform/scene/Camera.h"

#include <algorithm>

namespace platform {

Camera::Camera(Vec2 screenSize, Vec2 canvasSize) : screen_(screenSize), canvas_(canvasSize) {}

float Camera::Scale() const {
  if (canvas_.x <= 0 || canvas_.y <= 0) return 1;
  // A 1080x1920 canvas on a 1280x720 screen takes min(1.185, 0.375) = 0.375, a 405x720 box with
  // bars of 437.5 pixels left and right.
  return std::min(screen_.x / canvas_.x, screen_.y / canvas_.y);
}

Rect Camera::CanvasOnScreen() const {
  float s = Scale();
  Vec2 size = canvas_ * s;
  return {(screen_.x - size.x) / 2, (screen_.y - size.y) / 2, size.x, size.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Rect box = CanvasOnScreen();
  float s = Scale();
  return {(screen.x - box.x) / s, canvas_.y - (screen.y - box.y) / s};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Rect box = CanvasOnScreen();
  float s = Scale();
  return {box.x + world.x * s, box.y + (canvas_.y - world.y) * s};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  return {world.x / canvas_.x, world.y / canvas_.y};
}

}  // namespace platform
