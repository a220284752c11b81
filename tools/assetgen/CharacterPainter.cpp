/*
 * Paints people with cairo from a CharacterLook, back to front, so that later shapes hide the
 * inner edges of earlier ones. Sizes are multiples of the head radius r, so a figure scales as a
 * whole; only the outline has a lower limit. HalfBody lays down coat, neck, shirt and most
 * accessories, then calls Head, which stacks back hair, ears, face, beard, features, front hair
 * and hat. The helpers share one cairo context, so its path and pen settings carry over from one
 * to the next.
 */
#include "CharacterPainter.h"

#include <cmath>

#include "Paint.h"

namespace assetgen {

namespace {

constexpr uint32_t kInk = 0x3B2F22;

// Accepts hex text with or without a leading #, so "#1F4E5A" and "1F4E5A" both give 0x1F4E5A. A
// missing key, a value that is not a string and text on which stoul throws all give the fallback,
// so a bad colour costs the default look, not an exception.
uint32_t HexValue(const nlohmann::json& j, const char* key, uint32_t fallback) {
  if (!j.contains(key) || !j[key].is_string()) return fallback;
  std::string s = j[key].get<std::string>();
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  try {
    return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
  } catch (...) {
    return fallback;
  }
}

// Uses up the current path: the fill preserves it so that the stroke can follow the same edge, and
// the stroke clears it for the next shape. The ink straddles the edge, with half its width outside
// the shape.
void FillStroke(cairo_t* cr, uint32_t fill, double line) {
  Paint::Hex(cr, fill);
  cairo_fill_preserve(cr);
  Paint::Hex(cr, kInk);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Adds a unit circle under a scaled matrix and restores the matrix before the caller strokes, so
// the pen keeps an even width around a flat ellipse. The new sub-path keeps cairo from drawing a
// line from an earlier point to the arc. Both radii must be non-zero, since cairo cannot invert a
// zero scale.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void BackHair(cairo_t* cr, double cx, double cy, double r, const CharacterLook& l, double line) {
  if (l.hairStyle == "long") {
    Paint::RoundedRect(cr, cx - r * 1.02, cy - r * 0.95, r * 2.04, r * 1.6, r * 0.7);
    FillStroke(cr, l.hair, line);
    for (int s = -1; s <= 1; s += 2) {
      // The two x offsets mirror each other: the left lock spans -1.12r to -0.5r, the right one
      // 0.5r to 1.12r. Both end 1.8r below the head centre, which in a half body is 0.35r below
      // the shoulder line, over the coat.
      Paint::RoundedRect(cr, cx + (s < 0 ? -r * 1.12 : r * 0.5), cy - r * 0.2, r * 0.62, r * 2.0, r * 0.3);
      FillStroke(cr, l.hair, line);
    }
  } else if (l.hairStyle == "bob") {
    Paint::RoundedRect(cr, cx - r * 1.02, cy - r * 0.95, r * 2.04, r * 1.85, r * 0.7);
    FillStroke(cr, l.hair, line);
  } else if (l.hairStyle == "bun") {
    // The bun reaches down to cy - 0.65r, so the face, painted later, hides its lower part and it
    // seems to sit behind the head.
    Ellipse(cr, cx, cy - r * 1.05, r * 0.45, r * 0.4);
    FillStroke(cr, l.hair, line);
  }
}

void FrontHair(cairo_t* cr, double cx, double cy, double r, const CharacterLook& l, double line) {
  if (l.hairStyle == "bald") return;
  cairo_new_path(cr);
  // With y pointing down, an arc from pi to 2 pi runs over the top from left to right. Its radius
  // equals the half width of the face, and the curve that follows leads back to the left end as
  // the hairline.
  cairo_arc(cr, cx, cy - r * 0.05, r * 0.86, M_PI * 1.0, M_PI * 2.0);
  if (l.hairStyle == "short") {
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.55, cx - r * 0.1, cy - r * 0.75, cx - r * 0.86,
                   cy - r * 0.05);
  } else {
    cairo_curve_to(cr, cx + r * 0.3, cy - r * 0.45, cx - r * 0.5, cy - r * 0.35, cx - r * 0.86,
                   cy - r * 0.05);
  }
  cairo_close_path(cr);
  FillStroke(cr, l.hair, line);
}

void Hat(cairo_t* cr, double cx, double cy, double r, const CharacterLook& l, double line) {
  const std::string& h = l.hat;
  if (h == "none") return;
  // The line on which the hat sits; brims, crowns and bands are placed relative to it, so moving
  // it moves the whole hat.
  double top = cy - r * 0.55;
  if (h == "fedora" || h == "bowler") {
    Ellipse(cr, cx, top, r * 1.35, r * 0.22);
    FillStroke(cr, l.hatColour, line);
    cairo_new_path(cr);
    if (h == "fedora") {
      cairo_move_to(cr, cx - r * 0.8, top);
      // The two halves meet at 0.62r, lower than the humps on either side, which makes the dent in
      // the crown.
      cairo_curve_to(cr, cx - r * 0.85, top - r * 0.9, cx - r * 0.2, top - r * 0.8, cx, top - r * 0.62);
      cairo_curve_to(cr, cx + r * 0.2, top - r * 0.8, cx + r * 0.85, top - r * 0.9, cx + r * 0.8, top);
    } else {
      cairo_arc(cr, cx, top, r * 0.8, M_PI, 2 * M_PI);
    }
    cairo_close_path(cr);
    FillStroke(cr, l.hatColour, line);
    cairo_rectangle(cr, cx - r * 0.8, top - r * 0.2, r * 1.6, r * 0.17);
    FillStroke(cr, l.accent, line * 0.6);
  } else if (h == "tophat") {
    Ellipse(cr, cx, top, r * 1.2, r * 0.2);
    FillStroke(cr, l.hatColour, line);
    cairo_rectangle(cr, cx - r * 0.7, top - r * 1.2, r * 1.4, r * 1.15);
    FillStroke(cr, l.hatColour, line);
    cairo_rectangle(cr, cx - r * 0.7, top - r * 0.35, r * 1.4, r * 0.2);
    FillStroke(cr, l.accent, line * 0.6);
  } else if (h == "cap" || h == "beret") {
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + r * 0.1, r * 0.95, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    FillStroke(cr, l.hatColour, line);
    if (h == "cap") {
      Ellipse(cr, cx + r * 0.35, top + r * 0.12, r * 0.7, r * 0.14);
      FillStroke(cr, Paint::Shade(l.hatColour, 0.75), line);
    } else {
      Ellipse(cr, cx, top - r * 0.75, r * 0.1, r * 0.1);
      FillStroke(cr, l.hatColour, line);
    }
  } else if (h == "cloche") {
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + r * 0.25, r * 1.0, M_PI, 2 * M_PI);
    // The lower edge sags to about top + 0.4r, that is cy - 0.15r, and so stays just above the
    // eyes, which begin at cy - 0.06r.
    cairo_curve_to(cr, cx + r * 1.15, top + r * 0.45, cx - r * 1.15, top + r * 0.45, cx - r * 1.0,
                   top + r * 0.25);
    cairo_close_path(cr);
    FillStroke(cr, l.hatColour, line);
    Ellipse(cr, cx + r * 0.55, top - r * 0.05, r * 0.2, r * 0.16);
    FillStroke(cr, l.accent, line * 0.6);
  }
}

void Face(cairo_t* cr, double cx, double cy, double r, const CharacterLook& l, double line) {
  double ey = cy + r * 0.05, ex = r * 0.32;
  for (int s = -1; s <= 1; s += 2) {
    Ellipse(cr, cx + s * ex, ey, r * 0.08, r * 0.11);
    Paint::Hex(cr, kInk);
    cairo_fill(cr);
    // The glint is shifted to the right in both eyes, not mirrored by s, so both seem lit from the
    // same side.
    Ellipse(cr, cx + s * ex + r * 0.025, ey - r * 0.04, r * 0.025, r * 0.025);
    Paint::Hex(cr, 0xFFFFFF);
    cairo_fill(cr);
    Paint::Hex(cr, Paint::Shade(l.hair, 0.9));
    cairo_set_line_width(cr, line * 1.1);
    cairo_move_to(cr, cx + s * (ex - r * 0.13), ey - r * 0.22);
    cairo_line_to(cr, cx + s * (ex + r * 0.12), ey - r * 0.25 + (l.smile ? 0 : s * 0));
    cairo_stroke(cr);
    Ellipse(cr, cx + s * r * 0.5, cy + r * 0.35, r * 0.13, r * 0.08);
    Paint::Hex(cr, 0xE58B7A, 0.45);
    cairo_fill(cr);
  }
  Paint::Hex(cr, Paint::Shade(l.skin, 0.75));
  cairo_set_line_width(cr, line * 0.8);
  cairo_move_to(cr, cx, ey + r * 0.08);
  cairo_curve_to(cr, cx - r * 0.08, ey + r * 0.25, cx + r * 0.02, ey + r * 0.3, cx + r * 0.07, ey + r * 0.28);
  cairo_stroke(cr);
  Paint::Hex(cr, kInk);
  cairo_set_line_width(cr, line);
  // The round cap stays set on the context, so the pipe stem that HalfBody strokes after the head
  // gets round ends too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (l.smile) {
    // These angles pass through the lowest point of the circle, so the corners of the mouth turn
    // up.
    cairo_arc(cr, cx, cy + r * 0.38, r * 0.2, M_PI * 0.2, M_PI * 0.8);
  } else {
    cairo_move_to(cr, cx - r * 0.15, cy + r * 0.55);
    cairo_line_to(cr, cx + r * 0.15, cy + r * 0.53);
  }
  cairo_stroke(cr);
  if (l.moustache) {
    cairo_new_path(cr);
    // One closed outline: from the middle out to the left tip, back under the middle, out to the
    // right tip and home.
    cairo_move_to(cr, cx, cy + r * 0.42);
    cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.32, cx - r * 0.4, cy + r * 0.45, cx - r * 0.42, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 0.25, cy + r * 0.5, cx - r * 0.1, cy + r * 0.47, cx, cy + r * 0.48);
    cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.47, cx + r * 0.25, cy + r * 0.5, cx + r * 0.42, cy + r * 0.5);
    cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.45, cx + r * 0.2, cy + r * 0.32, cx, cy + r * 0.42);
    FillStroke(cr, Paint::Shade(l.hair, 1.05), line * 0.6);
  }
  if (l.glasses) {
    Paint::Hex(cr, kInk);
    cairo_set_line_width(cr, line * 0.9);
    for (int s = -1; s <= 1; s += 2) {
      // Without a new sub-path a line would join the two lenses. The bridge added below fills the
      // gap from -0.13r to 0.13r, which is ex less the lens radius, and all three share one
      // stroke.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + s * ex, ey, r * 0.19, 0, 2 * M_PI);
    }
    cairo_move_to(cr, cx - ex + r * 0.19, ey);
    cairo_line_to(cr, cx + ex - r * 0.19, ey);
    cairo_stroke(cr);
  }
  // Comes last because it covers the eyes already drawn; the plain white openings take their
  // place.
  if (l.extra == "mask") {
    cairo_new_path(cr);
    Paint::RoundedRect(cr, cx - r * 0.62, ey - r * 0.17, r * 1.24, r * 0.34, r * 0.15);
    Paint::Hex(cr, 0x1E1A18);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
      Ellipse(cr, cx + s * ex, ey, r * 0.09, r * 0.07);
      Paint::Hex(cr, 0xFFFFFF);
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Absent keys keep the defaults of the struct, except that the four flags repeat theirs here, so a
// changed default must be changed in both places. A text or flag key of the wrong JSON type makes
// value() throw, unlike the colours, which fall back.
CharacterLook CharacterLook::FromJson(const nlohmann::json& j) {
  CharacterLook l;
  l.skin = HexValue(j, "skin", l.skin);
  l.hair = HexValue(j, "hair", l.hair);
  l.coat = HexValue(j, "coat", l.coat);
  l.shirt = HexValue(j, "shirt", l.shirt);
  l.hatColour = HexValue(j, "hatColour", l.hatColour);
  l.accent = HexValue(j, "accent", l.accent);
  l.hat = j.value("hat", l.hat);
  l.hairStyle = j.value("hairStyle", l.hairStyle);
  l.extra = j.value("extra", l.extra);
  l.glasses = j.value("glasses", false);
  l.moustache = j.value("moustache", false);
  l.beard = j.value("beard", false);
  l.smile = j.value("smile", true);
  return l;
}

void CharacterPainter::Head(cairo_t* cr, double cx, double cy, double r, const CharacterLook& l) {
  // Outline width in pixels: 5.5 for r = 110, while heads with r below 40 stay at 2 so that small
  // icons keep a visible line.
  double line = std::max(2.0, r * 0.05);
  BackHair(cr, cx, cy, r, l, line);
  for (int s = -1; s <= 1; s += 2) {
    // The ears are centred on the edge of the face, so the face painted next covers their inner
    // halves.
    Ellipse(cr, cx + s * r * 0.86, cy + r * 0.1, r * 0.14, r * 0.2);
    FillStroke(cr, l.skin, line);
  }
  Ellipse(cr, cx, cy, r * 0.86, r);
  FillStroke(cr, l.skin, line);
  // The beard goes between face and features, so the mouth and moustache stay visible on top of
  // it.
  if (l.beard) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.2, r * 0.8, M_PI * 0.05, M_PI * 0.95);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.55, cx + r * 0.4, cy + r * 0.55, cx + r * 0.8, cy + r * 0.24);
    cairo_close_path(cr);
    FillStroke(cr, l.hair, line);
  }
  Face(cr, cx, cy, r, l, line);
  FrontHair(cr, cx, cy, r, l, line);
  Hat(cr, cx, cy, r, l, line);
}

void CharacterPainter::HalfBody(cairo_t* cr, double cx, double bottom, double r, const CharacterLook& l) {
  double line = std::max(2.0, r * 0.05);
  // Everything hangs from the bottom edge: with bottom 800 and r 110 the head centre is at 404 and
  // the shoulder line at 563.5.
  double headY = bottom - r * 3.6, shoulder = headY + r * 1.45;
  // Torso: a coat with rounded shoulders.
  cairo_new_path(cr);
  // Starting one line width below the bottom puts the lower outline wholly past it, so a picture
  // that ends there shows no ink along its edge.
  cairo_move_to(cr, cx - r * 1.9, bottom + line);
  cairo_curve_to(cr, cx - r * 1.9, shoulder + r * 0.3, cx - r * 1.6, shoulder, cx - r * 0.5,
                 shoulder - r * 0.05);
  cairo_line_to(cr, cx + r * 0.5, shoulder - r * 0.05);
  cairo_curve_to(cr, cx + r * 1.6, shoulder, cx + r * 1.9, shoulder + r * 0.3, cx + r * 1.9, bottom + line);
  cairo_close_path(cr);
  FillStroke(cr, l.extra == "apron" ? Paint::Shade(l.coat, 0.9) : l.coat, line);
  // Neck and shirt front.
  cairo_rectangle(cr, cx - r * 0.3, headY + r * 0.7, r * 0.6, r * 0.8);
  FillStroke(cr, Paint::Shade(l.skin, 0.92), line);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.5, shoulder - r * 0.05);
  cairo_line_to(cr, cx, shoulder + r * 1.1);
  cairo_line_to(cr, cx + r * 0.5, shoulder - r * 0.05);
  cairo_close_path(cr);
  FillStroke(cr, l.shirt, line);
  // Lapels.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // The long inner edge repeats the side of the shirt triangle, so coat and shirt meet without a
    // gap.
    cairo_move_to(cr, cx + s * r * 0.5, shoulder - r * 0.05);
    cairo_line_to(cr, cx + s * r * 0.75, shoulder + r * 0.5);
    cairo_line_to(cr, cx + s * r * 0.45, shoulder + r * 0.55);
    cairo_line_to(cr, cx, shoulder + r * 1.1);
    cairo_close_path(cr);
    FillStroke(cr, Paint::Shade(l.coat, 0.8), line);
  }
  if (l.extra == "tie") {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.1, shoulder);
    cairo_line_to(cr, cx + r * 0.1, shoulder);
    cairo_line_to(cr, cx + r * 0.14, shoulder + r * 0.8);
    cairo_line_to(cr, cx, shoulder + r * 0.95);
    cairo_line_to(cr, cx - r * 0.14, shoulder + r * 0.8);
    cairo_close_path(cr);
    FillStroke(cr, l.accent, line * 0.7);
  } else if (l.extra == "bowtie") {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, shoulder + r * 0.08);
    cairo_line_to(cr, cx - r * 0.3, shoulder - r * 0.08);
    cairo_line_to(cr, cx - r * 0.3, shoulder + r * 0.24);
    cairo_close_path(cr);
    // The second triangle starts at the same knot point, and both are filled and inked as one
    // path.
    cairo_move_to(cr, cx, shoulder + r * 0.08);
    cairo_line_to(cr, cx + r * 0.3, shoulder - r * 0.08);
    cairo_line_to(cr, cx + r * 0.3, shoulder + r * 0.24);
    cairo_close_path(cr);
    FillStroke(cr, l.accent, line * 0.7);
  } else if (l.extra == "scarf") {
    Paint::RoundedRect(cr, cx - r * 0.75, shoulder - r * 0.2, r * 1.5, r * 0.4, r * 0.2);
    FillStroke(cr, l.accent, line);
    cairo_rectangle(cr, cx + r * 0.2, shoulder + r * 0.1, r * 0.3, r * 1.0);
    FillStroke(cr, l.accent, line);
  } else if (l.extra == "pearls") {
    for (int i = 0; i < 11; ++i) {
      // Eleven beads hang along the lower part of an ellipse, from 0.15 pi to 0.85 pi. The middle
      // one, i = 5, lands at pi / 2, straight below the neck at shoulder + 0.35r.
      double a = M_PI * (0.15 + 0.7 * i / 10.0);
      Ellipse(cr, cx + std::cos(a) * r * 0.55, shoulder - r * 0.1 + std::sin(a) * r * 0.45, r * 0.07,
              r * 0.07);
      FillStroke(cr, 0xFBF7EE, line * 0.4);
    }
  } else if (l.extra == "apron") {
    // The apron ends 0.65r below the bottom line, so its lower rounded corners fall outside a
    // picture that stops there.
    Paint::RoundedRect(cr, cx - r * 0.9, shoulder + r * 0.6, r * 1.8, r * 2.2, r * 0.2);
    FillStroke(cr, l.accent, line);
  } else if (l.extra == "badge") {
    Ellipse(cr, cx - r * 1.0, shoulder + r * 0.9, r * 0.2, r * 0.2);
    FillStroke(cr, 0xC99A3B, line * 0.7);
  }
  Head(cr, cx, headY, r, l);
  // The one accessory painted after the head, because it starts at the mouth and lies over the
  // face.
  if (l.extra == "pipe") {
    Paint::Hex(cr, 0x4A2E1C);
    cairo_set_line_width(cr, r * 0.08);
    cairo_move_to(cr, cx + r * 0.15, headY + r * 0.5);
    cairo_line_to(cr, cx + r * 0.6, headY + r * 0.62);
    cairo_stroke(cr);
    Paint::RoundedRect(cr, cx + r * 0.55, headY + r * 0.45, r * 0.2, r * 0.3, r * 0.05);
    FillStroke(cr, 0x4A2E1C, line * 0.6);
  }
}

}  // namespace assetgen
