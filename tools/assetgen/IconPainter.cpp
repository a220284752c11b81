/*
 * Paints a fixed set of icons with cairo, each by its own function working in a unit square. Draw
 * looks the name up in the table from Painters, scales the context to the wanted size and calls
 * the function found. The painters share helpers such as Fill, Stroke, Star and Coin, and shapes
 * pass between these through cairo's current path: some calls add to it, and a later paint call
 * uses it up. Later shapes cover earlier ones, so the order of calls in a painter is its depth
 * order, back to front.
 */
#include "IconPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "Paint.h"

namespace assetgen {

namespace {

// Everything below draws in a unit square; Draw scales it to the icon's size.
constexpr double kLine = 0.035;
constexpr uint32_t kInk = 0x3B2F22, kPaper = 0xF4ECD8, kBrass = 0xC99A3B, kRed = 0xC2453A;

// Paints the current path in `fill` with an ink outline. `line` is in unit-square units and grows
// with the icon: the default 0.035 comes to 6.72 pixels at size 192.
void Fill(cairo_t* cr, uint32_t fill, double line = kLine) {
  Paint::Outlined(cr, fill, line, kInk);
}

// Adds a closed polygon to the path without painting it. The first point is a move, which keeps
// the polygon apart from whatever the path already holds; an empty list adds nothing.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (auto [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

// Strokes everything gathered in the path and empties it. Callers batch separate lines into one
// call; the batch is painted in one go, so crossings don't darken when alpha is below 1. Width and
// round caps stay set on the context.
void Stroke(cairo_t* cr, uint32_t colour, double width, double alpha = 1.0) {
  Paint::Hex(cr, colour, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Adds ten corners 36 degrees apart, starting at the top, even ones at r and odd ones at 0.45 r:
// 0.09 and 0.0405 for the larger gift star. The first line_to acts as a move only while there is
// no current point, so paint any earlier shape first.
void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

// A wrapped box with a ribbon and a bow; `emblem` draws on its front.
void GiftBox(cairo_t* cr, uint32_t box, uint32_t ribbon, const std::function<void()>& emblem) {
  Paint::RoundedRect(cr, 0.16, 0.44, 0.68, 0.46, 0.03);
  Fill(cr, box);
  // A darker band reads as the lid's shadow. The lid, drawn next, reaches down to 0.46, so about
  // 0.03 of the band stays in view.
  cairo_rectangle(cr, 0.16, 0.44, 0.68, 0.05);
  Paint::Hex(cr, Paint::Shade(box, 0.7));
  cairo_fill(cr);
  Paint::RoundedRect(cr, 0.1, 0.31, 0.8, 0.15, 0.03);
  Fill(cr, Paint::Shade(box, 1.15));
  cairo_rectangle(cr, 0.44, 0.31, 0.12, 0.59);
  Fill(cr, ribbon);
  // side is -1 and then 1, mirroring one loop about x = 0.5. The knot painted afterwards hides
  // where the loops meet.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 0.5, 0.3);
    cairo_curve_to(cr, 0.5 + side * 0.1, 0.08, 0.5 + side * 0.32, 0.12, 0.5 + side * 0.22, 0.29);
    cairo_close_path(cr);
    Fill(cr, ribbon);
  }
  cairo_arc(cr, 0.5, 0.3, 0.05, 0, 2 * M_PI);
  Fill(cr, Paint::Shade(ribbon, 0.85));
  // Last, so that nothing of the box covers it. The ribbon takes x from 0.44 to 0.56, and the
  // emblems keep to either side.
  emblem();
}

void GiftStarter(cairo_t* cr) {
  GiftBox(cr, 0x4E9A5B, kPaper, [cr] {
    cairo_arc(cr, 0.3, 0.67, 0.08, 0, 2 * M_PI);
    Fill(cr, kBrass, 0.025);
  });
}

void GiftDetective(cairo_t* cr) {
  GiftBox(cr, kRed, kBrass, [cr] {
    cairo_move_to(cr, 0.33, 0.72);
    cairo_line_to(cr, 0.39, 0.79);
    Stroke(cr, 0x6B4A2E, 0.035);
    cairo_arc(cr, 0.29, 0.67, 0.065, 0, 2 * M_PI);
    Fill(cr, 0xBFE0E4, 0.025);
  });
}

void GiftMaster(cairo_t* cr) {
  GiftBox(cr, 0x3A2F4A, 0xF2C94C, [cr] {
    Star(cr, 0.3, 0.68, 0.09);
    Fill(cr, 0xF2C94C, 0.02);
    Star(cr, 0.72, 0.62, 0.05);
    Fill(cr, 0xF2C94C, 0.015);
  });
  Star(cr, 0.88, 0.14, 0.06);
  Fill(cr, 0xFFF3B0, 0.015);
}

void Supply(cairo_t* cr) {
  Paint::RoundedRect(cr, 0.1, 0.26, 0.8, 0.62, 0.03);
  Fill(cr, 0xB07A45);
  for (double y : {0.46, 0.66}) {
    cairo_move_to(cr, 0.1, y);
    cairo_line_to(cr, 0.9, y);
  }
  Stroke(cr, 0x6B4A2E, 0.02);
  cairo_move_to(cr, 0.14, 0.84);
  cairo_line_to(cr, 0.86, 0.3);
  Stroke(cr, 0x8A5A30, 0.07);
  // The brackets sit flush with the crate's corners: 0.8 + 0.1 gives its right edge at 0.9, and
  // 0.78 + 0.1 its bottom at 0.88. They come after the diagonal brace to hide its ends.
  for (double x : {0.1, 0.8})
    for (double y : {0.26, 0.78}) {
      cairo_rectangle(cr, x, y, 0.1, 0.1);
      Fill(cr, 0x9A9488, 0.02);
    }
  cairo_rectangle(cr, 0.36, 0.48, 0.28, 0.16);
  Fill(cr, kPaper, 0.02);
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.5, 0.62);
  cairo_move_to(cr, 0.44, 0.56);
  cairo_line_to(cr, 0.56, 0.56);
  Stroke(cr, kRed, 0.035);
}

void ClueGlass(cairo_t* cr) {
  const uint32_t glass = 0xCDEBF0, edge = 0x2E6A78;
  // The preserving fill keeps the path so that the same corners can be stroked; a plain fill would
  // leave Stroke nothing to draw.
  auto shard = [&](std::initializer_list<std::pair<double, double>> points) {
    Poly(cr, points);
    Paint::Hex(cr, glass, 0.85);
    cairo_fill_preserve(cr);
    Stroke(cr, edge, 0.025);
  };
  shard({{0.18, 0.2}, {0.56, 0.12}, {0.44, 0.5}, {0.3, 0.86}, {0.14, 0.54}});
  shard({{0.6, 0.28}, {0.88, 0.42}, {0.7, 0.62}});
  shard({{0.52, 0.66}, {0.78, 0.7}, {0.66, 0.9}, {0.46, 0.86}});
  cairo_move_to(cr, 0.24, 0.28);
  cairo_line_to(cr, 0.36, 0.24);
  cairo_move_to(cr, 0.22, 0.36);
  cairo_line_to(cr, 0.26, 0.5);
  cairo_move_to(cr, 0.66, 0.36);
  cairo_line_to(cr, 0.74, 0.4);
  Stroke(cr, 0xFFFFFF, 0.03);
  cairo_move_to(cr, 0.44, 0.5);
  cairo_line_to(cr, 0.22, 0.62);
  Stroke(cr, edge, 0.012);
}

void ClueTicket(cairo_t* cr) {
  // Tilts the whole ticket about the square's centre: move the centre to the origin, rotate, move
  // back. With y pointing down, the negative angle turns it about 10 degrees anticlockwise.
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.5);
  cairo_rotate(cr, -0.18);
  cairo_translate(cr, -0.5, -0.5);
  cairo_move_to(cr, 0.16, 0.14);
  cairo_line_to(cr, 0.84, 0.14);
  cairo_line_to(cr, 0.84, 0.86);
  // Eight points 0.085 apart span the width of 0.68 from right to left, alternating between 0.89
  // and 0.86: k = 0 gives (0.7975, 0.89), k = 7 gives (0.2025, 0.86).
  for (int k = 0; k < 8; ++k)  // the torn edge of a stub
    cairo_line_to(cr, 0.84 - (k + 0.5) * 0.085, 0.86 + (k % 2 ? 0.0 : 0.03));
  cairo_line_to(cr, 0.16, 0.86);
  cairo_close_path(cr);
  Fill(cr, 0xEADDBA);
  cairo_rectangle(cr, 0.22, 0.2, 0.56, 0.1);
  Fill(cr, 0x8E2F28, 0.02);
  // The lower two lines stop at 0.5 to leave room for the round stamp, whose left edge is at 0.55.
  for (double y : {0.4, 0.48, 0.56, 0.64}) {
    cairo_move_to(cr, 0.24, y);
    cairo_line_to(cr, y < 0.5 ? 0.76 : 0.5, y);
  }
  Stroke(cr, 0x6B5A44, 0.025);
  cairo_arc(cr, 0.66, 0.66, 0.11, 0, 2 * M_PI);
  Paint::Hex(cr, kRed, 0.9);
  cairo_fill_preserve(cr);
  Stroke(cr, 0x8E2F28, 0.02);
  cairo_rectangle(cr, 0.61, 0.61, 0.1, 0.1);
  Stroke(cr, 0xF4ECD8, 0.018);
  cairo_restore(cr);
}

void ClueTeacup(cairo_t* cr) {
  // An ellipse is a unit circle under a scale. Cairo stores path points already transformed, so
  // restoring before Fill leaves the shape alone but keeps the outline from being squashed with
  // it. The tea surface and the coins rely on the same order.
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.8);
  cairo_scale(cr, 0.42, 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, 0xFFFDF6);
  cairo_move_to(cr, 0.18, 0.38);
  cairo_curve_to(cr, 0.2, 0.66, 0.34, 0.8, 0.5, 0.8);
  cairo_curve_to(cr, 0.66, 0.8, 0.8, 0.66, 0.82, 0.38);
  cairo_close_path(cr);
  Fill(cr, 0xFFFDF6);
  cairo_move_to(cr, 0.22, 0.52);
  cairo_curve_to(cr, 0.4, 0.58, 0.6, 0.58, 0.78, 0.52);
  Stroke(cr, 0x3E6FA8, 0.04);
  for (double x : {0.32, 0.5, 0.68}) {
    cairo_arc(cr, x, 0.64, 0.03, 0, 2 * M_PI);
    Paint::Hex(cr, 0x3E6FA8);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.38);
  cairo_scale(cr, 0.32, 0.07);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, 0x9A6A2E, 0.025);
  for (int k = 0; k < 3; ++k) {  // the last of the tea is still warm
    double x = 0.38 + k * 0.12;
    cairo_move_to(cr, x, 0.3);
    cairo_curve_to(cr, x - 0.05, 0.24, x + 0.05, 0.18, x, 0.1);
  }
  Stroke(cr, 0x9A9488, 0.025, 0.8);
}

void ClueLetter(cairo_t* cr) {
  cairo_rectangle(cr, 0.24, 0.1, 0.52, 0.5);
  Fill(cr, 0xFFFDF6);
  for (double y : {0.2, 0.28, 0.36, 0.44}) {
    cairo_move_to(cr, 0.3, y);
    cairo_line_to(cr, 0.7, y);
  }
  Stroke(cr, 0x6B5A44, 0.022);
  cairo_rectangle(cr, 0.12, 0.4, 0.76, 0.48);
  Fill(cr, 0xE2CFA4);
  Poly(cr, {{0.12, 0.4}, {0.5, 0.66}, {0.88, 0.4}});
  Fill(cr, 0xD4BE90);
  cairo_arc(cr, 0.5, 0.66, 0.1, 0, 2 * M_PI);
  Fill(cr, 0x7E8286, 0.025);
  // A small glove pressed into the grey wax.
  cairo_rectangle(cr, 0.46, 0.64, 0.08, 0.07);
  for (int k = 0; k < 3; ++k) cairo_rectangle(cr, 0.46 + k * 0.028, 0.6, 0.022, 0.05);
  Paint::Hex(cr, 0xC8CCD0);
  cairo_fill(cr);
}

void ClueRope(cairo_t* cr) {
  // Rebuilds the spiral for each of the three strokes, since a stroke empties the path. The radius
  // grows from 0.06 to about 0.35 over 3.2 turns, 0.091 a turn; the ink is 0.1 wide, so
  // neighbouring turns touch sideways.
  auto coil = [cr] {
    cairo_new_path(cr);
    for (double t = 0; t <= 3.2 * 2 * M_PI; t += 0.05) {
      double r = 0.06 + t * 0.0145;
      cairo_line_to(cr, 0.5 + std::cos(t) * r, 0.52 + std::sin(t) * r * 0.9);
    }
    cairo_line_to(cr, 0.9, 0.88);
  };
  coil();
  Stroke(cr, kInk, 0.1);
  coil();
  Stroke(cr, 0xC8A26A, 0.07);
  coil();
  double dashes[] = {0.02, 0.03};
  cairo_set_dash(cr, dashes, 2, 0);
  Stroke(cr, 0x8A6A3A, 0.06);
  // The dash pattern belongs to the context, not the path, so it is cleared before the next
  // outline.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, 0.5, 0.52, 0.07, 0, 2 * M_PI);
  Fill(cr, kRed, 0.02);  // the wax seal stuck to the rope
}

void ClueMap(cairo_t* cr) {
  const double xs[] = {0.1, 0.37, 0.63, 0.9};
  for (int k = 0; k < 3; ++k) {
    // Odd panels slope the other way, so that neighbours agree on their shared fold: at x = 0.37
    // both have their top at 0.22, at 0.63 both at 0.18. Change one offset alone and the sheet
    // comes apart at the fold.
    double skew = k % 2 ? 0.04 : 0.0;
    Poly(cr, {{xs[k], 0.18 + skew},
              {xs[k + 1], 0.18 + (k % 2 ? 0.0 : 0.04)},
              {xs[k + 1], 0.84 + (k % 2 ? 0.0 : 0.04)},
              {xs[k], 0.84 + skew}});
    Fill(cr, k % 2 ? 0xE2CFA4 : kPaper, 0.025);
  }
  cairo_move_to(cr, 0.1, 0.62);
  cairo_curve_to(cr, 0.3, 0.56, 0.46, 0.74, 0.6, 0.66);
  cairo_curve_to(cr, 0.72, 0.6, 0.8, 0.72, 0.9, 0.7);
  cairo_line_to(cr, 0.9, 0.88);
  cairo_line_to(cr, 0.1, 0.84);
  cairo_close_path(cr);
  Paint::Hex(cr, 0x5E8AA8, 0.7);
  cairo_fill(cr);
  cairo_rectangle(cr, 0.66, 0.3, 0.12, 0.1);
  Fill(cr, 0x9A9488, 0.018);
  double dashes[] = {0.035, 0.03};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 0.2, 0.32);
  cairo_curve_to(cr, 0.34, 0.5, 0.5, 0.24, 0.68, 0.44);
  Stroke(cr, kRed, 0.025);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 0.66, 0.44);
  cairo_line_to(cr, 0.78, 0.54);
  cairo_move_to(cr, 0.78, 0.44);
  cairo_line_to(cr, 0.66, 0.54);
  Stroke(cr, kRed, 0.04);
}

void ClueGear(cairo_t* cr) {
  const int teeth = 13;  // one more than a clock wheel of twelve
  cairo_new_path(cr);
  // Four points per tooth, 52 in all, each pi / 26 further round. The first two of each four lie
  // at 0.4 and the next two at 0.32, giving flat-topped teeth; i = 0 and 1 are the tip of the
  // tooth that starts at the top.
  for (int i = 0; i < teeth * 4; ++i) {
    double a = i * M_PI / (teeth * 2) - M_PI / 2, r = (i % 4 < 2) ? 0.4 : 0.32;
    cairo_line_to(cr, 0.5 + std::cos(a) * r, 0.5 + std::sin(a) * r);
  }
  cairo_close_path(cr);
  Fill(cr, kBrass);
  cairo_arc(cr, 0.5, 0.5, 0.24, 0, 2 * M_PI);
  Stroke(cr, Paint::Shade(kBrass, 0.75), 0.03);
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    cairo_move_to(cr, 0.5 + std::cos(a) * 0.08, 0.5 + std::sin(a) * 0.08);
    cairo_line_to(cr, 0.5 + std::cos(a) * 0.23, 0.5 + std::sin(a) * 0.23);
  }
  Stroke(cr, Paint::Shade(kBrass, 0.75), 0.05);
  cairo_arc(cr, 0.5, 0.5, 0.07, 0, 2 * M_PI);
  Fill(cr, kPaper, 0.025);
  // The extra tooth, filed new and brighter than the rest.
  double a0 = -M_PI / 2, step = M_PI / (teeth * 2);
  // Retraces that first tooth: along the tip, then back along the base in reverse order so the
  // sides don't cross. The base at 0.31 lies just inside the root circle of 0.32, so no gap opens.
  // The angles must match the tooth loop above.
  cairo_new_path(cr);
  for (int i = 0; i < 2; ++i)
    cairo_line_to(cr, 0.5 + std::cos(a0 + i * step) * 0.4, 0.5 + std::sin(a0 + i * step) * 0.4);
  for (int i = 1; i >= 0; --i)
    cairo_line_to(cr, 0.5 + std::cos(a0 + i * step) * 0.31, 0.5 + std::sin(a0 + i * step) * 0.31);
  cairo_close_path(cr);
  Fill(cr, kRed, 0.02);
}

void ClueGlove(cairo_t* cr) {
  const uint32_t grey = 0x8A8F94;
  cairo_new_path(cr);
  const double fingers[][3] = {{0.3, 0.2, 0.1}, {0.42, 0.12, 0.1}, {0.54, 0.14, 0.1}, {0.66, 0.22, 0.09}};
  for (const auto& f : fingers) Paint::RoundedRect(cr, f[0], f[1], f[2], 0.36, 0.05);
  Fill(cr, grey);
  cairo_save(cr);
  cairo_translate(cr, 0.26, 0.56);
  cairo_rotate(cr, -0.7);
  Paint::RoundedRect(cr, -0.05, -0.2, 0.1, 0.26, 0.05);
  cairo_restore(cr);
  Fill(cr, grey);
  Paint::RoundedRect(cr, 0.28, 0.42, 0.48, 0.3, 0.08);
  Fill(cr, grey);
  cairo_rectangle(cr, 0.32, 0.7, 0.4, 0.18);
  Fill(cr, 0x5E6266);
  // Round caps add half the line width at each end, so these dashes show as 0.032 with gaps of
  // 0.008; a wider stroke would close them.
  double dashes[] = {0.02, 0.02};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 0.34, 0.75);
  cairo_line_to(cr, 0.7, 0.75);
  for (double x : {0.42, 0.54, 0.65}) {
    cairo_move_to(cr, x, 0.46);
    cairo_line_to(cr, x, 0.64);
  }
  Stroke(cr, 0xC8CCD0, 0.012);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void NoNetwork(cairo_t* cr) {
  // The arcs share the dot's centre and span about 101 degrees around straight up. Radii step by
  // 0.14, so the 0.1 ink strokes leave 0.04 between them, and the paler 0.06 stroke leaves 0.02 of
  // ink at either edge.
  for (int k = 0; k < 3; ++k) {
    double r = 0.16 + k * 0.14;
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.78, r, -M_PI * 0.78, -M_PI * 0.22);
    Stroke(cr, kInk, 0.1);
    cairo_arc(cr, 0.5, 0.78, r, -M_PI * 0.78, -M_PI * 0.22);
    Stroke(cr, 0x9AAEB0, 0.06);
  }
  cairo_arc(cr, 0.5, 0.78, 0.06, 0, 2 * M_PI);
  Fill(cr, 0x9AAEB0);
  cairo_move_to(cr, 0.2, 0.14);
  cairo_line_to(cr, 0.8, 0.86);
  Stroke(cr, kInk, 0.11);
  cairo_move_to(cr, 0.2, 0.14);
  cairo_line_to(cr, 0.8, 0.86);
  Stroke(cr, kRed, 0.07);
}

// A pointing hand, the index finger up and a little to the left, its tip at (0.30, 0.04).
void GuideFinger(cairo_t* cr) {
  Paint::RoundedRect(cr, 0.22, 0.04, 0.17, 0.52, 0.085);  // the index finger
  Fill(cr, kPaper, 0.04);
  for (int k = 0; k < 3; ++k) {  // the folded fingers
    Paint::RoundedRect(cr, 0.37 + k * 0.13, 0.38 + k * 0.02, 0.15, 0.26, 0.07);
    Fill(cr, kPaper, 0.04);
  }
  Paint::RoundedRect(cr, 0.2, 0.5, 0.62, 0.3, 0.12);  // the palm
  Fill(cr, kPaper, 0.04);
  cairo_move_to(cr, 0.2, 0.62);  // the thumb across the palm
  cairo_curve_to(cr, 0.12, 0.52, 0.2, 0.42, 0.32, 0.52);
  cairo_line_to(cr, 0.44, 0.6);
  Stroke(cr, kInk, 0.04);
  Paint::RoundedRect(cr, 0.26, 0.78, 0.52, 0.18, 0.04);  // the cuff
  Fill(cr, kBrass, 0.04);
}

// The aiming ring: brass, open in the middle.
void GuideRing(cairo_t* cr) {
  cairo_arc(cr, 0.5, 0.5, 0.42, 0, 2 * M_PI);
  Stroke(cr, kInk, 0.1);
  cairo_arc(cr, 0.5, 0.5, 0.42, 0, 2 * M_PI);
  Stroke(cr, kBrass, 0.06);
  cairo_arc(cr, 0.5, 0.5, 0.3, 0, 2 * M_PI);
  Stroke(cr, kBrass, 0.02, 0.7);
}

// The frame round a guide's hole: a brass rounded outline (sliced, so any size keeps its line).
void GuideFrame(cairo_t* cr) {
  // A stroke straddles its path, so 0.035 lies outside the outline and ends 0.025 short of the
  // square's edge. A wider line needs a larger inset.
  Paint::RoundedRect(cr, 0.06, 0.06, 0.88, 0.88, 0.2);
  Stroke(cr, kBrass, 0.07);
}

// The sign-in's "claimed" stamp: a red double ring, a little worn.
void SignStamp(cairo_t* cr) {
  cairo_arc(cr, 0.5, 0.5, 0.44, 0, 2 * M_PI);
  Stroke(cr, kRed, 0.06, 0.9);
  cairo_arc(cr, 0.5, 0.5, 0.36, 0, 2 * M_PI);
  Stroke(cr, kRed, 0.025, 0.9);
  cairo_move_to(cr, 0.3, 0.52);  // a tick across the middle
  cairo_line_to(cr, 0.45, 0.66);
  cairo_line_to(cr, 0.72, 0.36);
  Stroke(cr, kRed, 0.07, 0.35);
}

// One coin lying flat, seen a little from above: its edge below, its face on top.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  // edge is the coin's thickness: 0.0484 for r = 0.22, with a face 0.0836 from centre to front.
  // The order is lower ellipse, side wall, face, each covering the part of the one before that
  // should not show.
  const double squash = 0.38, edge = r * 0.22;
  cairo_save(cr);
  cairo_translate(cr, cx, cy + edge);
  cairo_scale(cr, 1, squash);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, 0xA8761F, kLine * 0.7);
  cairo_rectangle(cr, cx - r, cy, 2 * r, edge);
  Paint::Hex(cr, 0xA8761F);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, kBrass, kLine * 0.7);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
  cairo_restore(cr);
  Paint::Hex(cr, 0xF0D48A);
  cairo_set_line_width(cr, kLine * 0.5);
  cairo_stroke(cr);
}

// A stack of `n` coins standing at (cx, base).
void Stack(cairo_t* cr, double cx, double base, int n, double r = 0.13) {
  // Draws from the bottom up, so each coin covers part of the one below. base is the centre of the
  // lowest face, not the lowest point: with r = 0.22 and base = 0.7 the coin reaches down to about
  // 0.83. An n of zero draws nothing.
  for (int k = 0; k < n; ++k) Coin(cr, cx + (k % 2 ? 0.006 : -0.006), base - k * r * 0.3, r);
}

// Gold for the shop's five packs: the pile grows with the amount, so each card shows its size.
void GoldPile1(cairo_t* cr) {
  Stack(cr, 0.56, 0.7, 3, 0.22);
  Coin(cr, 0.26, 0.84, 0.15);
}

void GoldPile2(cairo_t* cr) {
  Stack(cr, 0.42, 0.8, 6, 0.15);
  Stack(cr, 0.66, 0.84, 2, 0.13);
}

void GoldPile3(cairo_t* cr) {
  Stack(cr, 0.32, 0.78, 7, 0.13);
  Stack(cr, 0.6, 0.76, 5, 0.13);
  Stack(cr, 0.5, 0.88, 2, 0.13);
  Coin(cr, 0.8, 0.86, 0.1);
}

void GoldPile4(cairo_t* cr) {
  Stack(cr, 0.24, 0.74, 6, 0.12);
  Stack(cr, 0.5, 0.7, 9, 0.12);
  Stack(cr, 0.76, 0.74, 6, 0.12);
  Stack(cr, 0.36, 0.88, 3, 0.12);
  Stack(cr, 0.64, 0.88, 3, 0.12);
}

// The largest pack: a sack of gold, open, coins heaped in front.
void GoldPile5(cairo_t* cr) {
  cairo_move_to(cr, 0.3, 0.34);
  cairo_curve_to(cr, 0.08, 0.5, 0.12, 0.86, 0.5, 0.86);
  cairo_curve_to(cr, 0.88, 0.86, 0.92, 0.5, 0.7, 0.34);
  cairo_close_path(cr);
  Fill(cr, 0x8A5A34);
  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.33);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 0.22, 0, 2 * M_PI);
  cairo_restore(cr);
  Fill(cr, 0xC99A3B);
  for (auto [x, y] : {std::pair{0.42, 0.3}, {0.56, 0.28}, {0.5, 0.22}}) Coin(cr, x, y, 0.08);
  cairo_move_to(cr, 0.28, 0.36);
  cairo_curve_to(cr, 0.4, 0.42, 0.6, 0.42, 0.72, 0.36);
  Stroke(cr, kRed, 0.035);  // the drawstring
  Stack(cr, 0.22, 0.92, 4, 0.11);
  Stack(cr, 0.78, 0.92, 5, 0.11);
  Coin(cr, 0.5, 0.93, 0.11);
}

// The smoke bomb thrown at a rival: a black iron ball with a brass cap, its fuse lit, smoke rising.
void SmokeBomb(cairo_t* cr) {
  for (auto [x, y, r] :
       {std::tuple{0.7, 0.3, 0.12}, {0.82, 0.18, 0.09}, {0.6, 0.16, 0.08}, {0.86, 0.34, 0.07}}) {
    // Without a new sub-path cairo would join each circle to the last with a line. One fill for
    // all four keeps their overlaps from looking denser at alpha 0.95.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }
  Paint::Hex(cr, 0xC9CCC8, 0.95);
  cairo_fill_preserve(cr);
  Paint::Hex(cr, 0x8E918C);
  cairo_set_line_width(cr, kLine * 0.6);
  cairo_stroke(cr);
  cairo_arc(cr, 0.44, 0.62, 0.3, 0, 2 * M_PI);
  Fill(cr, 0x2E3336);
  cairo_arc(cr, 0.34, 0.52, 0.08, 0, 2 * M_PI);  // the light on the iron
  Paint::Hex(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
  Paint::RoundedRect(cr, 0.47, 0.25, 0.16, 0.12, 0.02);
  Fill(cr, kBrass);
  cairo_move_to(cr, 0.55, 0.25);
  cairo_curve_to(cr, 0.56, 0.12, 0.66, 0.1, 0.7, 0.18);
  Stroke(cr, 0x6B4A2E, 0.03);
  Star(cr, 0.7, 0.19, 0.06);  // the spark
  Paint::Hex(cr, 0xF2C94C);
  cairo_fill(cr);
}

// An entry here makes an icon known to both Draw and Names. The map is built on first use, lives
// to the end of the program and keeps its keys sorted.
const std::map<std::string, void (*)(cairo_t*)>& Painters() {
  static const std::map<std::string, void (*)(cairo_t*)> painters = {
      {"gift_starter", GiftStarter}, {"gift_detective", GiftDetective},
      {"gift_master", GiftMaster},   {"supply", Supply},
      {"clue_glass", ClueGlass},     {"clue_ticket", ClueTicket},
      {"clue_teacup", ClueTeacup},   {"clue_letter", ClueLetter},
      {"clue_rope", ClueRope},       {"clue_map", ClueMap},
      {"clue_gear", ClueGear},       {"clue_glove", ClueGlove},
      {"no_network", NoNetwork},     {"guide_finger", GuideFinger},
      {"guide_ring", GuideRing},     {"guide_frame", GuideFrame},
      {"sign_stamp", SignStamp},     {"smoke_bomb", SmokeBomb},
      {"gold_pile_1", GoldPile1},    {"gold_pile_2", GoldPile2},
      {"gold_pile_3", GoldPile3},    {"gold_pile_4", GoldPile4},
      {"gold_pile_5", GoldPile5}};
  return painters;
}

}  // namespace

bool IconPainter::Draw(cairo_t* cr, const std::string& icon, double size) {
  auto it = Painters().find(icon);
  if (it == Painters().end()) return false;
  // Save and restore keep the painter's scale, colour and line settings away from the caller. The
  // current path is not part of that state, so it should be empty on entry. size must not be zero:
  // cairo puts the context in an error state on a zero scale.
  cairo_save(cr);
  cairo_scale(cr, size, size);
  it->second(cr);
  cairo_restore(cr);
  return true;
}

const std::vector<std::string>& IconPainter::Names() {
  // Filled once, in the map's sorted order, so clue_gear comes first; the reference stays valid
  // between calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, painter] : Painters()) all.push_back(name);
    return all;
  }();
  return names;
}

}  // namespace assetgen
