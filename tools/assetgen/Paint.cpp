/*
 * Builds cairo paths, colour sources and overlays from packed 0xRRGGBB values, scaling each 8-bit
 * channel to cairo's 0..1 range. The gradient helpers create a pattern, fill it through AddStop
 * and drop their own reference once the context holds one. WarmLight, Vignette and ContactShadow
 * wrap their work in save and restore, while the other drawing helpers leave their source, path or
 * line settings on the context.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void Paint::Hex(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                        alpha);
}

void Paint::AddStop(cairo_pattern_t* p, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                    (rgb & 255) / 255.0, alpha);
}

uint32_t Paint::Shade(uint32_t rgb, double f) {
  auto ch = [&](int shift) {
    double v = (rgb >> shift) & 255;
    // At f = 0.8 a channel of 31 becomes 24; at 1.25 it moves a quarter of the way to 255 and
    // becomes 87.
    v = f <= 1 ? v * f : v + (255 - v) * (f - 1);
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

uint32_t Paint::Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    double v = ((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t;
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

void Paint::Outlined(cairo_t* cr, uint32_t fill, double line, uint32_t ink) {
  Hex(cr, fill);
  // The path has to survive the fill, because the stroke below traces it and then clears it.
  cairo_fill_preserve(cr);
  Hex(cr, ink);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Paint::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Half the shorter side is the limit: a 200 x 80 box asked for r = 50 gets 40 and fully round
  // ends.
  r = std::min({r, w / 2, h / 2});
  // Keeps cairo from drawing a line from an earlier current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Paint::VerticalGradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top,
                             uint32_t bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(p, 0, top);
  AddStop(p, 1, bottom);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Paint::WarmLight(cairo_t* cr, double cx, double cy, double radius, double strength) {
  cairo_save(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  AddStop(p, 0, 0xFFD89A, strength);
  AddStop(p, 1, 0xFFD89A, 0);
  cairo_set_source(cr, p);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Paint::Vignette(cairo_t* cr, double w, double h, double strength) {
  cairo_save(cr);
  // Half the diagonal reaches the corners exactly: at 1080 x 780 the darkening starts about 300 px
  // from the centre and is full at 666.
  double r = std::hypot(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r);
  AddStop(p, 0, 0x2A1C10, 0);
  AddStop(p, 1, 0x2A1C10, strength);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Paint::ContactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity) {
  // Scaling by zero would put the context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddStop(p, 0, 0x20140A, opacity);
  AddStop(p, 0.6, 0x20140A, opacity * 0.55);
  AddStop(p, 1, 0x20140A, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace assetgen
