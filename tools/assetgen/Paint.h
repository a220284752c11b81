// Paint: small cairo drawing helpers shared by every generator: colours by
// hex, rounded rectangles, gradients, light and vignette overlays.
//
//   assetgen::Paint::Hex(cr, 0x1F4E5A);
//   assetgen::Paint::RoundedRect(cr, 10, 10, 200, 80, 24);
//   cairo_fill(cr);
//   assetgen::Paint::Vignette(cr, 1080, 780, 0.35);
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

class Paint {
 public:
  static void Hex(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
  static void AddStop(cairo_pattern_t* p, double offset, uint32_t rgb, double alpha = 1.0);
  // rgb scaled towards black (f < 1) or white (f > 1).
  static uint32_t Shade(uint32_t rgb, double f);
  static uint32_t Mix(uint32_t a, uint32_t b, double t);
  // Fills the current path with `fill` and strokes it in ink, as every icon and badge is drawn.
  static void Outlined(cairo_t* cr, uint32_t fill, double line, uint32_t ink = 0x3B2F22);
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
  static void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top,
                               uint32_t bottom);
  // Warm light pooled around (cx, cy), added over everything drawn so far.
  static void WarmLight(cairo_t* cr, double cx, double cy, double radius, double strength);
  // Darkens the corners; a function of position only, so both halves of a pair stay alike.
  static void Vignette(cairo_t* cr, double w, double h, double strength);
  // A soft ellipse shadow, e.g. where an object meets the floor.
  static void ContactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity);
};

}  // namespace assetgen
