// Backdrop: paints the drawn background of a scene (room walls and floor,
// street facades, market stalls, harbour, shop shelving, clock tower) and
// tells the layout where things may stand.
//
// Everything is a function of theme, size and seed, so the two halves of a
// find-level pair get the very same background.
//
//   assetgen::Surface s(1080, 780);
//   assetgen::Rng rng(7);
//   assetgen::BackdropInfo info = assetgen::Backdrop::Paint("room", s, rng);
//   // info.floorY: where the floor begins; info.shelves: surfaces for small things;
//   // info.fittings: furniture, painted by depth between the objects
#pragma once

#include <string>
#include <vector>

#include "Fittings.h"
#include "ImageOps.h"
#include "Rng.h"
#include "Surface.h"

namespace assetgen {

struct Shelf {
  float x0 = 0, x1 = 0, y = 0;  // a horizontal surface things can stand on
  int depth = 0;                // 0 back, 1 middle, 2 front (see Fittings.h)
  float room = 1e9f;            // free height above it (under the next shelf of a bookcase)
  int fitting = -1;             // the fitting it belongs to (BackdropInfo::fittings); -1: a wall shelf
};

struct BackdropInfo {
  float floorY = 0;  // floor or ground starts here; things stand between floorY and groundY
  float groundY = 0;
  float wallTop = 0;  // wall or facade area for hung things: wallTop .. wallBottom
  float wallBottom = 0;
  std::vector<Shelf> shelves;
  std::vector<PixelBox> blocked;  // windows, doors: nothing hangs over them
  float lightX = 0, lightY = 0;   // where the warm light comes from
  // Floor things whose base is below middleY stand in the middle depth, below frontY in front.
  float middleY = 1e9f, frontY = 1e9f;
  std::vector<Fitting> fittings;  // drawn furniture; the back ones are painted with the walls
  bool known = true;

  int FloorDepth(float baseY) const { return baseY >= frontY ? 2 : baseY >= middleY ? 1 : 0; }
};

class Backdrop {
 public:
  // Themes: room, museum, teahouse, street, market, harbour, shop, clocktower, warehouse.
  // An unknown theme logs a warning and paints a room. Paints the walls, floor
  // and the back fittings; the nearer fittings come with Fittings::PaintDepth.
  static BackdropInfo Paint(const std::string& theme, Surface& s, Rng& rng);
  static bool IsKnown(const std::string& theme);
};

}  // namespace assetgen
