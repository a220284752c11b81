// IconPainter: the story's objects as square icons in the interface's ink
// style: gift boxes, the supply crate, the special clues a case turns up and
// the no-network picture.
// UiSpriteGenerator asks it first for every sprite of kind "icon".
//
//   assetgen::Surface s(192, 192);
//   assetgen::IconPainter::Draw(s.Cr(), "clue_gear", 192);   // false: not one of these icons
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

class IconPainter {
 public:
  // Draws `icon` into the square (0, 0, size, size); false when the name is not one of Names().
  static bool Draw(cairo_t* cr, const std::string& icon, double size);
  static const std::vector<std::string>& Names();
};

}  // namespace assetgen
