/*
 * Computes the scale and centring offset of a canvas in an output, and leaves both at their
 * defaults when a size is not positive.
 */
#include "platform/render/Viewport.h"

#include <cmath>

namespace platform {

Viewport Viewport::Fit(Vec2 canvas, RendererSize output) {
  Viewport vp;
  vp.canvas = canvas;
  if (canvas.x <= 0 || canvas.y <= 0 || output.width <= 0 || output.height <= 0) return vp;
  // The tighter axis wins: 1080x1920 in 1000x1000 takes 0.521 over 0.926, so the picture is 562.5
  // pixels wide and starts at floor(218.75) = 218.
  vp.scale = std::min(output.width / canvas.x, output.height / canvas.y);
  vp.offset = {std::floor((output.width - canvas.x * vp.scale) / 2),
               std::floor((output.height - canvas.y * vp.scale) / 2)};
  return vp;
}

}  // namespace platform
