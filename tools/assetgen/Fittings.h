// Fittings: the furniture a scene's backdrop draws itself (bookcases, tables,
// counters, crates, benches, barrels, hanging lamps), in the scene's hand:
// flat wood tones, the same ink outline as the objects, lit from one side.
//
// A fitting has a depth (0 back, 1 middle, 2 front). The renderer paints the
// back ones with the walls and each nearer one after the objects behind it,
// so a counter hides the floor things behind it and a crate in front covers
// the foot of the table. Its surfaces (tops and inner shelves) are where
// objects stand, with the same depth.
//
//   assetgen::Fitting table{assetgen::Fitting::Kind::Table, 320, 500, 460, 170, 1, 0x8A5A3A};
//   assetgen::Fittings::Add(info, table);       // remembers it and its top as a shelf
//   assetgen::Fittings::PaintDepth(cr, info, 1);
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

struct BackdropInfo;

struct Fitting {
  enum class Kind { Bookcase, Table, Counter, Crate, Bench, Barrel, Lamp };
  Kind kind = Kind::Table;
  float x = 0, y = 0, w = 0, h = 0;  // the whole fitting; y is its top
  int depth = 1;
  uint32_t wood = 0x8A5A3A;
  int shelves = 3;  // a bookcase's inner shelves
  // The height it stands for, in the art catalogue's units (a thing's height at the front of a find
  // picture); 0: its kind's (a bookcase 560, a table 185, a counter 200, a crate 95, a barrel 90, a
  // bench 100). Things on it are drawn at its scale, its height over this.
  float stands = 0;

  static float KindStands(Kind kind);
  float Scale() const { return stands > 0 ? h / stands : 1.f; }
};

class Fittings {
 public:
  static constexpr double kOutline = 2.5;  // the ink line of every fitting (and of the objects)
  // Keeps the fitting in info and adds its surfaces to info.shelves.
  static void Add(BackdropInfo& info, const Fitting& fitting);
  // Paints the fittings of one depth, in the order they were added.
  static void PaintDepth(cairo_t* cr, const BackdropInfo& info, int depth);
  static void PaintOne(cairo_t* cr, const Fitting& fitting);
};

}  // namespace assetgen
