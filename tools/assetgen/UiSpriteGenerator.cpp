/*
 * Turns a JSON spec into a small interface picture drawn with cairo on a fresh Surface. Make reads
 * the kind, size and radius once, then runs one branch per kind; within a branch later shapes
 * paint over earlier ones, so the order of the drawing steps decides what shows. The helpers build
 * paths in the same cairo context and share its colour, line width and current path. SliceBorder
 * never draws: it works from the same spec, so its defaults have to agree with those in Make.
 */
#include "UiSpriteGenerator.h"

#include <cmath>

#include "IconPainter.h"
#include "Paint.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace {

constexpr uint32_t kInk = 0x3B2F22, kTeal = 0x1F4E5A, kBrass = 0xC99A3B, kPanel = 0xFFFDF6,
                   kBorder = 0xC8B48A;

// Reads a "#RRGGBB" string: "#1F4E5A" becomes 0x1F4E5A. A missing key, or a string that is not
// seven characters starting with '#', gives the fallback.
uint32_t Colour(const nlohmann::json& j, const char* key, uint32_t fallback) {
  std::string s = j.value(key, std::string());
  if (s.size() == 7 && s[0] == '#') return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  return fallback;
}

void Outlined(cairo_t* cr, uint32_t fill, double line) {
  Paint::Outlined(cr, fill, line, kInk);
}

void Icon(cairo_t* cr, const std::string& icon, double s) {
  double c = s / 2, line = s * 0.04;
  if (icon == "power") {
    cairo_move_to(cr, c + s * 0.08, s * 0.1);
    cairo_line_to(cr, c - s * 0.22, c + s * 0.06);
    cairo_line_to(cr, c - s * 0.01, c + s * 0.06);
    cairo_line_to(cr, c - s * 0.1, s * 0.9);
    cairo_line_to(cr, c + s * 0.24, c - s * 0.08);
    cairo_line_to(cr, c + s * 0.02, c - s * 0.08);
    cairo_close_path(cr);
    Outlined(cr, 0xF2C94C, line);
  } else if (icon == "gold") {
    // Counts down so that the rear coin is painted first and the brass one, k = 0, lands on top.
    // At s = 160 the coins sit 19.2, 9.6 and 0 pixels left of and below the centre.
    for (int k = 2; k >= 0; --k) {
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, c - k * s * 0.06, c + k * s * 0.06);
      cairo_scale(cr, 1, 1);
      cairo_arc(cr, 0, 0, s * 0.32, 0, 2 * M_PI);
      cairo_restore(cr);
      Outlined(cr, k ? 0xB8862B : kBrass, line);
    }
    cairo_arc(cr, c, c, s * 0.22, 0, 2 * M_PI);
    Paint::Hex(cr, 0xF0D48A);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  } else if (icon == "addtime") {
    cairo_arc(cr, c, c + s * 0.04, s * 0.34, 0, 2 * M_PI);
    Outlined(cr, kPanel, line);
    cairo_rectangle(cr, c - s * 0.06, s * 0.06, s * 0.12, s * 0.1);
    Outlined(cr, kBrass, line * 0.8);
    Paint::Hex(cr, kInk);
    cairo_set_line_width(cr, line * 1.2);
    cairo_move_to(cr, c, c + s * 0.04);
    cairo_line_to(cr, c, c - s * 0.18);
    cairo_move_to(cr, c, c + s * 0.04);
    cairo_line_to(cr, c + s * 0.14, c + s * 0.1);
    cairo_stroke(cr);
    cairo_arc(cr, c + s * 0.28, c + s * 0.28, s * 0.15, 0, 2 * M_PI);
    Outlined(cr, 0x4E9A5B, line * 0.8);
    Paint::Hex(cr, 0xFFFFFF);
    cairo_set_line_width(cr, line * 1.1);
    cairo_move_to(cr, c + s * 0.2, c + s * 0.28);
    cairo_line_to(cr, c + s * 0.36, c + s * 0.28);
    cairo_move_to(cr, c + s * 0.28, c + s * 0.2);
    cairo_line_to(cr, c + s * 0.28, c + s * 0.36);
    cairo_stroke(cr);
  } else if (icon == "tip") {
    // The handle goes first because its inner end starts inside the lens, about 0.255s from the
    // lens centre against a radius of 0.26s, and the lens then covers it.
    Paint::Hex(cr, 0x6B4A2E);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c + s * 0.12, c + s * 0.12);
    cairo_line_to(cr, c + s * 0.36, c + s * 0.36);
    cairo_stroke(cr);
    cairo_arc(cr, c - s * 0.06, c - s * 0.06, s * 0.26, 0, 2 * M_PI);
    Outlined(cr, 0xBFE0E4, line);
    cairo_arc(cr, c - s * 0.06, c - s * 0.06, s * 0.26, 0, 2 * M_PI);
    Paint::Hex(cr, kBrass);
    cairo_set_line_width(cr, line * 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, c - s * 0.14, c - s * 0.14, s * 0.07, 0, 2 * M_PI);
    Paint::Hex(cr, 0xFFFFFF, 0.8);
    cairo_fill(cr);
  } else {
    platform::Log::Warning("assetgen: no drawing for the icon '{}'", icon);
  }
}

// Leaves a closed path for the caller to paint. Ten points 36 degrees apart alternate between r
// and 0.45r, starting at -90 degrees, which is straight up because cairo's y axis points down.
void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

}  // namespace

int UiSpriteGenerator::SliceBorder(const nlohmann::json& spec) {
  // An explicit "slice" wins, even 0. Otherwise a panel or button keeps its rounded corners inside
  // the border: the default radius of 24 gives 32.
  if (spec.contains("slice")) return spec.value("slice", 0);
  std::string kind = spec.value("kind", "");
  return kind == "panel" || kind == "button" ? spec.value("radius", 24) + 8 : kind == "ribbon" ? 60 : 0;
}

Surface UiSpriteGenerator::Make(const nlohmann::json& spec) {
  std::string kind = spec.value("kind", "");
  // Width and height each fall back to "size", then to 160: a size of 96 with a width of 200 gives
  // 200 by 96.
  int w = spec.value("width", spec.value("size", 160)), h = spec.value("height", spec.value("size", 160));
  Surface s(w, h);
  cairo_t* cr = s.Cr();
  double radius = spec.value("radius", 24);
  if (kind == "icon") {
    std::string icon = spec.value("icon", "");
    // Icon is only the fallback for names IconPainter::Draw does not take. Both get the shorter
    // side, so the drawing keeps its proportions in an oblong sprite.
    if (!IconPainter::Draw(cr, icon, std::min(w, h))) Icon(cr, icon, std::min(w, h));
  } else if (kind == "panel" || kind == "button") {
    uint32_t fill = Colour(spec, "fill", kind == "panel" ? kPanel : kTeal);
    uint32_t border = Colour(spec, "border", kind == "panel" ? kBorder : Paint::Shade(fill, 0.7));
    if (kind == "button") {
      // The darker slab lies 6 pixels lower than the face drawn over it, leaving a lip along the
      // bottom. With h = 100 the slab spans 8 to 98 and the face 2 to 92.
      Paint::RoundedRect(cr, 2, 8, w - 4, h - 10, radius);
      Paint::Hex(cr, Paint::Shade(fill, 0.65));
      cairo_fill(cr);
    }
    Paint::RoundedRect(cr, 2, 2, w - 4, h - (kind == "button" ? 10 : 4), radius);
    Paint::Hex(cr, fill);
    // Keeps the path so the border stroke below can follow the same outline.
    cairo_fill_preserve(cr);
    Paint::Hex(cr, border);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (kind == "button") {
      Paint::RoundedRect(cr, 10, 8, w - 20, (h - 10) * 0.4, radius * 0.7);
      Paint::Hex(cr, 0xFFFFFF, 0.14);
      cairo_fill(cr);
    }
  } else if (kind == "ribbon") {
    uint32_t fill = Colour(spec, "fill", kTeal);
    // Both tails are drawn before the band, which hides their inner parts. With h = 100 the fold
    // is 30, each tail is 66 wide and the band starts 30 in from either side.
    double fold = h * 0.3;
    for (int side = 0; side < 2; ++side) {
      double x = side ? w - fold * 2.2 : 0;
      cairo_move_to(cr, x, h * 0.3);
      cairo_line_to(cr, x + fold * 2.2, h * 0.3);
      cairo_line_to(cr, x + fold * 2.2, h);
      cairo_line_to(cr, x, h);
      cairo_line_to(cr, side ? x + fold * 2.2 - fold * 0.9 + fold * 0.9 : x + fold * 0.9, h * 0.65);
      cairo_close_path(cr);
      Outlined(cr, Paint::Shade(fill, 0.7), 2);
    }
    cairo_rectangle(cr, fold, 2, w - fold * 2, h * 0.72);
    Outlined(cr, fill, 2);
    cairo_rectangle(cr, fold + 6, 8, w - fold * 2 - 12, h * 0.72 - 12);
    Paint::Hex(cr, kBrass);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (kind == "frame") {
    uint32_t fill = Colour(spec, "fill", kBrass);
    // Centre and radius come from the width alone and serve both axes, so the ring is centred only
    // in a square sprite.
    double c = w / 2.0, r = w / 2.0 - 4;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Paint::AddStop(p, 0, Paint::Shade(fill, 1.35));
    Paint::AddStop(p, 1, Paint::Shade(fill, 0.7));
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, r * 0.14);
    cairo_arc(cr, c, c, r * 0.92, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern, so this releases just the one taken at
    // creation.
    cairo_pattern_destroy(p);
    int stars = spec.value("stars", 0);
    for (int i = 0; i < stars; ++i) {
      // Spreads the stars evenly about the top of the ring, 0.42 radians apart: three sit at
      // -0.42, 0 and 0.42 from straight up, two at -0.21 and 0.21.
      double a = -M_PI / 2 + (i - (stars - 1) / 2.0) * 0.42;
      Star(cr, c + std::cos(a) * r * 0.92, c + std::sin(a) * r * 0.92, r * 0.13);
      Outlined(cr, 0xF2D68A, 1.5);
    }
  } else if (kind == "segment") {
    uint32_t fill = Colour(spec, "fill", kBrass);
    double c = w / 2.0;
    cairo_move_to(cr, c, h * 0.04);
    cairo_line_to(cr, w * 0.9, h * 0.18);
    cairo_curve_to(cr, w * 0.9, h * 0.6, w * 0.7, h * 0.82, c, h * 0.96);
    cairo_curve_to(cr, w * 0.3, h * 0.82, w * 0.1, h * 0.6, w * 0.1, h * 0.18);
    cairo_close_path(cr);
    Outlined(cr, fill, 3);
    int stars = spec.value("stars", 1);
    for (int i = 0; i < stars; ++i) {
      // Centres the row whatever the count: with w = 160, two stars sit 16 pixels either side of
      // the middle.
      Star(cr, c + (i - (stars - 1) / 2.0) * w * 0.2, h * 0.48, w * 0.1);
      Outlined(cr, kPanel, 1.5);
    }
  } else if (kind == "shade") {
    // A shade that deepens downwards with no edge of its own: clear at the top, `alpha` at the bottom.
    uint32_t fill = Colour(spec, "fill", kInk);
    double alpha = spec.value("alpha", 0.45);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 0, h);
    for (int k = 0; k <= 8; ++k) {
      // Cairo blends linearly between stops, so nine of them approximate a smooth curve that is
      // level at both ends. At t = 0.25 eased is about 0.156, which with the default alpha gives
      // about 0.07.
      double t = k / 8.0, eased = t * t * (3 - 2 * t);
      cairo_pattern_add_color_stop_rgba(ramp, t, ((fill >> 16) & 255) / 255.0, ((fill >> 8) & 255) / 255.0,
                                        (fill & 255) / 255.0, alpha * eased);
    }
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
  } else {
    platform::Log::Warning("assetgen: unknown UI sprite kind '{}' for {}", kind, spec.value("name", "?"));
    return Surface();
  }
  return s;
}

}  // namespace assetgen
