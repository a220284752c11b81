// ContactSheet: one PNG that shows every find level (top and bottom side by
// side, differences outlined in red) and every search scene (downscaled, with
// its elements), then the heads, portraits, chapter cards, UI sprites and
// atlases; read back from the outputs so it also works after a no-change run.
// `width` below the natural 1120 pixels shrinks the whole sheet (smaller files).
//
//   assetgen::ContactSheet::Write(ctx, "build/assets/contact.png");
#pragma once

#include <string>

#include "AssetContext.h"

namespace assetgen {

class ContactSheet {
 public:
  static constexpr int kNaturalWidth = 1120;
  static bool Write(const AssetContext& ctx, const std::string& path, int width = kNaturalWidth);
};

}  // namespace assetgen
