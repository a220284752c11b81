/*
 * Draws figures onto a fresh Surface and returns it. Head layers a shaded disc, then clip art or a
 * painted character clipped to a circle, then the ring that covers the clip's edge. Portrait
 * paints a shadow and the character over it, with no backdrop.
 */
#include "PortraitGenerator.h"

#include <cmath>

#include "CharacterPainter.h"
#include "ImageOps.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Accepts exactly seven characters starting with '#', so a missing key or a short form such as
// "#abc" gives the fallback.
uint32_t Colour(const nlohmann::json& j, const char* key, uint32_t fallback) {
  std::string s = j.value(key, std::string());
  if (s.size() == 7 && s[0] == '#') return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  return fallback;
}

void BrassRing(cairo_t* cr, double c, double r) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r, 0, c + r);
  Paint::AddStop(p, 0, 0xF0D48A);
  Paint::AddStop(p, 0.5, 0xC99A3B);
  Paint::AddStop(p, 1, 0x8A6420);
  cairo_set_source(cr, p);
  // Centred at 0.95 r, the band spans 0.9 r to r, meeting the clip circle used in Head.
  cairo_set_line_width(cr, r * 0.1);
  cairo_arc(cr, c, c, r * 0.95, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  Paint::Hex(cr, 0x6B4A1C);
  cairo_set_line_width(cr, std::max(1.5, r * 0.015));
  cairo_arc(cr, c, c, r * 0.9, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, r * 0.995, 0, 2 * M_PI);
  cairo_stroke(cr);
}

}  // namespace

Surface PortraitGenerator::Head(const nlohmann::json& j, int size) {
  Surface s(size, size);
  cairo_t* cr = s.Cr();
  double c = size / 2.0, r = size / 2.0;
  uint32_t bg = Colour(j, "background", 0x1F4E5A);
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c * 0.7, r * 0.1, c, c, r);
  Paint::AddStop(p, 0, Paint::Shade(bg, 1.25));
  Paint::AddStop(p, 1, Paint::Shade(bg, 0.8));
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, r * 0.92, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The clip must end before BrassRing, which draws outside it.
  cairo_save(cr);
  cairo_arc(cr, c, c, r * 0.9, 0, 2 * M_PI);
  cairo_clip(cr);
  if (j.contains("art")) {
    std::string file = j["art"].get<std::string>();
    float aspect = library_.Aspect(file);
    // The longer side gets 66% of the size: at 256 px, art of aspect 2 is about 169 x 84.
    double box = size * 0.66, w = aspect >= 1 ? box : box * aspect, h = aspect >= 1 ? box / aspect : box;
    library_.Draw(file, cr, c - w / 2, c - h / 2 + size * 0.04, w, h);
  } else {
    CharacterPainter::HalfBody(cr, c, size * 1.08, size * 0.2, CharacterLook::FromJson(j));
  }
  cairo_restore(cr);
  BrassRing(cr, c, r);
  return s;
}

Surface PortraitGenerator::Portrait(const nlohmann::json& j, int width, int height) {
  Surface s(width, height);
  cairo_t* cr = s.Cr();
  CharacterLook look = CharacterLook::FromJson(j);
  double r = width * 0.2;
  // A soft light patch behind the figure keeps it readable over any background.
  Paint::ContactShadow(cr, width / 2.0, height * 0.98, width * 0.45, height * 0.05, 0.25);
  CharacterPainter::HalfBody(cr, width / 2.0, height, r, look);
  return s;
}

}  // namespace assetgen
