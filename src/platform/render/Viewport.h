// Viewport: how the reference canvas sits in an output of pixels.
//
// The canvas (x right, y up, origin lower-left) is scaled uniformly to fit the
// output and centred; the rest of the output is black bars. Pixels count from
// the top-left corner of the output, y down. Input uses PixelToCanvas to turn
// a touch into canvas units; backends use CanvasToPixel to draw.
//
//   platform::Viewport vp = platform::Viewport::Fit({1080, 1920}, {1000, 1000});
//   platform::Vec2 px = vp.CanvasToPixel({540, 960});   // the output's centre
//   platform::Vec2 canvas = vp.PixelToCanvas(px);       // back to {540, 960}
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct RendererSize {
  int width = 540;
  int height = 960;

  bool operator==(const RendererSize&) const = default;
};

struct Viewport {
  Vec2 canvas{1080, 1920};  // canvas units
  Vec2 offset;              // pixels from the output's top-left to the canvas's top-left
  float scale = 1;          // pixels per canvas unit

  Vec2 CanvasToPixel(Vec2 p) const { return {offset.x + p.x * scale, offset.y + (canvas.y - p.y) * scale}; }
  Vec2 PixelToCanvas(Vec2 px) const {
    return {(px.x - offset.x) / scale, canvas.y - (px.y - offset.y) / scale};
  }
  // The canvas area in output pixels: x, y of its top-left corner, then width, height.
  Rect PixelArea() const { return {offset.x, offset.y, canvas.x * scale, canvas.y * scale}; }

  // Largest uniform scale that fits; bars are split evenly, on whole pixels so
  // that the edges of the picture stay sharp.
  static Viewport Fit(Vec2 canvas, RendererSize output);
};

}  // namespace platform
