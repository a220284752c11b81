// CharacterPainter: draws the game's people in one flat illustrated style
// (ink outlines, paper-cut shapes): a head with hair, hat and face details,
// and a half body with coat, collar and an accessory. Heads for player icons
// and the half-body dialogue portraits both come from here.
//
//   assetgen::CharacterLook look = assetgen::CharacterLook::FromJson(j);
//   assetgen::CharacterPainter::HalfBody(cr, 300, 800, 110, look);   // centre x, bottom y, head radius
#pragma once

#include <cairo.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

struct CharacterLook {
  uint32_t skin = 0xF1C9A5, hair = 0x3B2A1E, coat = 0x1F4E5A, shirt = 0xFFFDF6, hatColour = 0x3B2F22,
           accent = 0xC99A3B;
  std::string hat = "none";         // none, fedora, cap, cloche, bowler, tophat, beret
  std::string hairStyle = "short";  // short, long, bun, bald, bob
  std::string extra = "none";       // none, tie, bowtie, scarf, pearls, pipe, mask, apron, badge
  bool glasses = false, moustache = false, beard = false, smile = true;

  static CharacterLook FromJson(const nlohmann::json& j);
};

class CharacterPainter {
 public:
  // Head centred at (cx, cy) with radius r (height of the face is about 2r).
  static void Head(cairo_t* cr, double cx, double cy, double r, const CharacterLook& look);
  // Head and shoulders down to `bottom`; r is the head radius.
  static void HalfBody(cairo_t* cr, double cx, double bottom, double r, const CharacterLook& look);
};

}  // namespace assetgen
