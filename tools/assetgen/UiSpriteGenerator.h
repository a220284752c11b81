// UiSpriteGenerator: the small interface pictures that go into atlases: item
// icons, 9-slice panels and buttons, ribbons, rank frames and segment badges.
//
//   nlohmann::json spec = {{"name", "ItemTip"}, {"kind", "icon"}, {"icon", "tip"}, {"size", 160}};
//   assetgen::Surface s = assetgen::UiSpriteGenerator::Make(spec);
#pragma once

#include <nlohmann/json.hpp>

#include "Surface.h"

namespace assetgen {

class UiSpriteGenerator {
 public:
  // Kinds: icon (icon: power, gold, addtime, tip, mask), panel, button, ribbon, frame, segment.
  // An unknown kind gives an empty surface (Valid() false) and a logged warning.
  static Surface Make(const nlohmann::json& spec);
  // The 9-slice border of a sprite (pixels from each edge), 0 for sprites that do not stretch.
  static int SliceBorder(const nlohmann::json& spec);
};

}  // namespace assetgen
