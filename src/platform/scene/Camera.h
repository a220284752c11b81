// Camera: maps between the canvas (world units, y up, origin lower-left) and
// screen pixels of the output (y down, as pointer events arrive). The canvas
// is scaled to fit the output and centred, so a window of another shape gets
// bars (a letterbox) on two sides; those pixels map outside the canvas.
//
// One camera is the main camera (Camera::Main()), set by whoever owns the
// output; game code reaches it there.
//
//   platform::Camera camera({1280, 720});            // landscape window
//   platform::Camera::SetMain(&camera);
//   platform::Vec2 world = camera.ScreenToWorldPoint({640, 360});   // canvas centre
//   bool onScreen = camera.IsVisible(world);
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Camera {
 public:
  explicit Camera(Vec2 screenSize = {540, 960}, Vec2 canvasSize = {1080, 1920});

  static Camera* Main() { return main_; }
  static void SetMain(Camera* camera) { main_ = camera; }

  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }
  Vec2 CanvasSize() const { return canvas_; }
  // Pixels per canvas unit.
  float Scale() const;
  // Where the canvas lands on the screen, in pixels (x, y of its upper-left corner).
  Rect CanvasOnScreen() const;

  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // 0..1 across the visible canvas, y up.
  Vec2 WorldToViewportPoint(Vec2 world) const;
  // The world rectangle the camera shows.
  Rect ViewRect() const { return {0, 0, canvas_.x, canvas_.y}; }
  bool IsVisible(Vec2 world) const { return ViewRect().Contains(world); }

 private:
  static inline Camera* main_ = nullptr;
  Vec2 screen_;
  Vec2 canvas_;
};

}  // namespace platform
