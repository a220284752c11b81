/*
 * Draws wooden furniture and hanging lamps with cairo and records where objects can stand on them.
 * Add stores a copy of a fitting in the BackdropInfo, fills in its reference height, and appends
 * its surfaces, or a blocked area for a lamp. Later PaintDepth walks the stored fittings and
 * PaintOne hands each to the painter for its kind. Painters and Add share no geometry: each works
 * out board positions from the same box, so a size changed in one must be changed in the other or
 * objects will float or sink.
 */
#include "Fittings.h"

#include <cmath>

#include "Backdrop.h"
#include "Paint.h"

namespace assetgen {

namespace {

// kInk equals the default ink of SceneLight, which outlines the objects; change both together.
constexpr uint32_t kInk = 0x3B2F22, kBrass = 0xC99A3B;

void Block(cairo_t* cr, double x, double y, double w, double h, uint32_t fill) {
  cairo_rectangle(cr, x, y, w, h);
  Paint::Outlined(cr, fill, Fittings::kOutline, kInk);
}

// A plank with a light top edge, as the light falls from above.
void Plank(cairo_t* cr, double x, double y, double w, double h, uint32_t wood) {
  Block(cr, x, y, w, h, wood);
  Paint::Hex(cr, Paint::Shade(wood, 1.25), 0.8);
  // Inset by 2 so the light strip stays clear of the outline, and at most a third of a thin board:
  // a height of 10 gives 3.3, not 4.
  cairo_rectangle(cr, x + 2, y + 2, w - 4, std::min(4.0, h / 3));
  cairo_fill(cr);
}

void Bookcase(cairo_t* cr, const Fitting& f) {
  Block(cr, f.x, f.y, f.w, f.h, f.wood);
  // Add repeats these sums for the surfaces.
  double side = std::max(10.0, f.w * 0.05), top = std::max(14.0, f.h * 0.04);
  Block(cr, f.x + side, f.y + top, f.w - 2 * side, f.h - top - side, Paint::Shade(f.wood, 0.55));
  double step = (f.h - top - side) / (f.shelves + 1);
  for (int i = 1; i <= f.shelves; ++i)
    Plank(cr, f.x + side - 2, f.y + top + step * i - 6, f.w - 2 * side + 4, 12, f.wood);
  // Reaches 10 above f.y and 8 past each side, so the painted bookcase is larger than its box.
  Plank(cr, f.x - 8, f.y - 10, f.w + 16, 14, Paint::Shade(f.wood, 0.85));  // cornice
}

void Table(cairo_t* cr, const Fitting& f) {
  double leg = std::max(12.0, f.w * 0.035);
  uint32_t dark = Paint::Shade(f.wood, 0.7);
  // Painted first and ending 10 above the front feet, so these legs look further away.
  Block(cr, f.x + f.w * 0.12, f.y + 14, leg * 0.8, f.h - 24, Paint::Shade(f.wood, 0.55));  // back legs
  Block(cr, f.x + f.w * 0.88 - leg * 0.8, f.y + 14, leg * 0.8, f.h - 24, Paint::Shade(f.wood, 0.55));
  Block(cr, f.x + 10, f.y + 16, leg, f.h - 16, dark);
  Block(cr, f.x + f.w - 10 - leg, f.y + 16, leg, f.h - 16, dark);
  Block(cr, f.x + 6, f.y + 14, f.w - 12, 16, dark);  // apron
  Plank(cr, f.x, f.y, f.w, 16, f.wood);
}

void Counter(cairo_t* cr, const Fitting& f) {
  uint32_t panel = Paint::Shade(f.wood, 0.78);
  Block(cr, f.x + 8, f.y + 14, f.w - 16, f.h - 14, panel);
  // A width of 460 gives 3 panels, each 140 apart and 128 wide; narrow counters still get 2.
  int panels = std::max(2, static_cast<int>(f.w / 150));
  double pw = (f.w - 40) / panels;
  for (int i = 0; i < panels; ++i) {
    cairo_rectangle(cr, f.x + 20 + i * pw + 6, f.y + 34, pw - 12, f.h - 54);
    Paint::Hex(cr, Paint::Shade(panel, 0.85));
    cairo_fill_preserve(cr);
    Paint::Hex(cr, kInk, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  Plank(cr, f.x, f.y, f.w, 18, f.wood);
}

void Crate(cairo_t* cr, const Fitting& f) {
  Block(cr, f.x, f.y, f.w, f.h, f.wood);
  uint32_t dark = Paint::Shade(f.wood, 0.72);
  Paint::Hex(cr, dark);
  cairo_set_line_width(cr, 2);
  // The bound drops the line that would fall on the bottom edge: a height of 95 gives lines at
  // 23.75, 47.5 and 71.25, so four boards.
  for (double y = f.y + f.h / 4; y < f.y + f.h - 4; y += f.h / 4) {
    cairo_move_to(cr, f.x + 4, y);
    cairo_line_to(cr, f.x + f.w - 4, y);
  }
  cairo_stroke(cr);
  double rail = std::max(10.0, f.w * 0.1);
  Block(cr, f.x, f.y, rail, f.h, dark);
  Block(cr, f.x + f.w - rail, f.y, rail, f.h, dark);
  // The brace runs between the rails' inner edges; the rim plank painted last covers its upper
  // end.
  cairo_move_to(cr, f.x + rail, f.y + f.h - 6);
  cairo_line_to(cr, f.x + f.w - rail, f.y + 6);
  Paint::Hex(cr, dark);
  cairo_set_line_width(cr, rail * 0.8);
  cairo_stroke(cr);
  Plank(cr, f.x - 3, f.y, f.w + 6, 10, Paint::Shade(f.wood, 1.05));
}

void Bench(cairo_t* cr, const Fitting& f) {
  uint32_t dark = Paint::Shade(f.wood, 0.65);
  Block(cr, f.x + f.w * 0.1, f.y + 10, 14, f.h - 10, dark);
  Block(cr, f.x + f.w * 0.9 - 14, f.y + 10, 14, f.h - 10, dark);
  Block(cr, f.x + f.w * 0.1, f.y + f.h * 0.6, f.w * 0.8, 8, dark);
  Plank(cr, f.x, f.y, f.w, 14, f.wood);
}

void Barrel(cairo_t* cr, const Fitting& f) {
  cairo_save(cr);
  cairo_move_to(cr, f.x + f.w * 0.1, f.y);
  // The control points lie outside the box but the curve barely does: at mid-height it is 0.005 of
  // the width past the edge.
  cairo_curve_to(cr, f.x - f.w * 0.04, f.y + f.h * 0.35, f.x - f.w * 0.04, f.y + f.h * 0.65, f.x + f.w * 0.1,
                 f.y + f.h);
  cairo_line_to(cr, f.x + f.w * 0.9, f.y + f.h);
  cairo_curve_to(cr, f.x + f.w * 1.04, f.y + f.h * 0.65, f.x + f.w * 1.04, f.y + f.h * 0.35, f.x + f.w * 0.9,
                 f.y);
  cairo_close_path(cr);
  Paint::Outlined(cr, f.wood, Fittings::kOutline, kInk);
  Paint::Hex(cr, 0x5A5048);
  for (double t : {0.16, 0.84}) {
    cairo_rectangle(cr, f.x + 1, f.y + f.h * t - 4, f.w - 2, 8);
  }
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, f.x + f.w / 2, f.y + 2);
  cairo_scale(cr, f.w * 0.4, 7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restored before outlining so the pen is not stretched with the ellipse; the path keeps its
  // shape.
  cairo_restore(cr);
  Paint::Outlined(cr, Paint::Shade(f.wood, 1.15), Fittings::kOutline, kInk);
  cairo_restore(cr);
}

void Lamp(cairo_t* cr, const Fitting& f) {
  // The shade is half as tall as the lamp is wide, so f.h must exceed f.w / 2 for any cord to
  // show.
  double cx = f.x + f.w / 2, shadeTop = f.y + f.h - f.w * 0.5;
  Paint::Hex(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx, f.y);
  cairo_line_to(cr, cx, shadeTop);
  cairo_stroke(cr);
  // the glow under the shade, then the shade
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, f.y + f.h, 0, cx, f.y + f.h, f.w * 1.3);
  Paint::AddStop(glow, 0, 0xFFE6A8, 0.55);
  Paint::AddStop(glow, 1, 0xFFE6A8, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, f.y + f.h, f.w * 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; without this call each lamp painted would
  // leak one.
  cairo_pattern_destroy(glow);
  cairo_move_to(cr, cx - f.w * 0.18, shadeTop);
  cairo_line_to(cr, cx + f.w * 0.18, shadeTop);
  cairo_line_to(cr, f.x + f.w, f.y + f.h);
  cairo_line_to(cr, f.x, f.y + f.h);
  cairo_close_path(cr);
  Paint::Outlined(cr, f.wood, Fittings::kOutline, kInk);
  // With y pointing down, 0 to pi is the lower half of the circle, so the bulb hangs below the
  // rim.
  cairo_arc(cr, cx, f.y + f.h + 2, f.w * 0.12, 0, M_PI);
  Paint::Outlined(cr, 0xFFF3C8, Fittings::kOutline, kInk);
  Paint::Hex(cr, kBrass);
  cairo_rectangle(cr, f.x + 4, f.y + f.h - 6, f.w - 8, 4);
  cairo_fill(cr);
}

}  // namespace

float Fitting::KindStands(Kind kind) {
  switch (kind) {
    case Kind::Bookcase:
      return 560;
    case Kind::Table:
      return 185;
    case Kind::Counter:
      return 200;
    case Kind::Crate:
      return 95;
    case Kind::Barrel:
      return 90;
    case Kind::Bench:
      return 100;
    case Kind::Lamp:
      // Leaves stands at 0, for which Scale() returns 1.
      return 0;
  }
  return 0;
}

void Fittings::Add(BackdropInfo& info, const Fitting& fitting) {
  info.fittings.push_back(fitting);
  if (info.fittings.back().stands <= 0) info.fittings.back().stands = Fitting::KindStands(fitting.kind);
  // Refers to the stored copy, so nothing may be added to info.fittings while f is in use.
  const Fitting& f = info.fittings.back();
  auto surface = [&](double x0, double x1, double y, double room = 1e9) {
    // The last value is the fitting's position in info.fittings; reordering or erasing fittings
    // would make it point to the wrong one.
    info.shelves.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(y), f.depth,
                            static_cast<float>(room), static_cast<int>(info.fittings.size()) - 1});
  };
  switch (f.kind) {
    case Fitting::Kind::Bookcase: {
      double side = std::max(10.0, f.w * 0.05), top = std::max(14.0, f.h * 0.04);
      double step = (f.h - top - side) / (f.shelves + 1);
      // Each surface is a plank's upper edge. With height 560, width 300 and 3 shelves, step is
      // 130.65, the first surface lies 147.05 below f.y and its room is 112.65: step less the 12
      // plank and 6 of clearance.
      for (int i = 1; i <= f.shelves; ++i)
        surface(f.x + side + 6, f.x + f.w - side - 6, f.y + top + step * i - 6, step - 18);
      surface(f.x + side + 6, f.x + f.w - side - 6, f.y + f.h - side, step - 18);  // the bottom board
      // The cornice's upper edge, offered only when more than 120 remains above the bookcase; room
      // stays practically unlimited.
      if (f.y > 120) surface(f.x + 4, f.x + f.w - 4, f.y - 10);                    // on top
      break;
    }
    case Fitting::Kind::Table:
    case Fitting::Kind::Counter:
    case Fitting::Kind::Bench:
      surface(f.x + 14, f.x + f.w - 14, f.y);
      break;
    case Fitting::Kind::Crate:
      surface(f.x + 6, f.x + f.w - 6, f.y);
      break;
    case Fitting::Kind::Barrel:
      // The middle line of the lid's ellipse, kept well inside its ends.
      surface(f.x + f.w * 0.2, f.x + f.w * 0.8, f.y + 2);
      break;
    case Fitting::Kind::Lamp:
      // Blocks from the picture's top, whatever f.y is, to 20 below the shade and 20 to each side:
      // x 500, y 0, width 80, height 200 gives 480, 0, 120, 220.
      info.blocked.push_back(
          {static_cast<int>(f.x - 20), 0, static_cast<int>(f.w + 40), static_cast<int>(f.y + f.h + 20)});
      break;
  }
}

void Fittings::PaintOne(cairo_t* cr, const Fitting& f) {
  switch (f.kind) {
    case Fitting::Kind::Bookcase:
      Bookcase(cr, f);
      break;
    case Fitting::Kind::Table:
      Table(cr, f);
      break;
    case Fitting::Kind::Counter:
      Counter(cr, f);
      break;
    case Fitting::Kind::Crate:
      Crate(cr, f);
      break;
    case Fitting::Kind::Bench:
      Bench(cr, f);
      break;
    case Fitting::Kind::Barrel:
      Barrel(cr, f);
      break;
    case Fitting::Kind::Lamp:
      Lamp(cr, f);
      break;
  }
}

void Fittings::PaintDepth(cairo_t* cr, const BackdropInfo& info, int depth) {
  // Within one depth a later fitting covers an earlier one. A depth that is never requested stays
  // unpainted, though its surfaces are still in info.
  for (const Fitting& f : info.fittings)
    if (f.depth == depth) PaintOne(cr, f);
}

}  // namespace assetgen
