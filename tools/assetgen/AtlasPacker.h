// AtlasPacker: packs named sprites into one picture and describes it as the
// ".spriteatlas" file the game loads (see platform/assets/SpriteAtlas.h).
// Shelf packing, tallest first, names breaking ties, so the same sprites
// always give the same bytes.
//
//   std::vector<assetgen::AtlasSprite> sprites = {{"icon_gold", &goldSurface, 0}, {"panel", &panel, 32}};
//   assetgen::AtlasLayout layout = assetgen::AtlasPacker::Pack(sprites);
//   assetgen::AtlasPacker::Compose(layout, sprites).WritePng(out + "/Atlas/AtlasShop.png");
//   nlohmann::json atlas = assetgen::AtlasPacker::Describe(layout, "AtlasShop.png");
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Surface.h"

namespace assetgen {

struct AtlasSprite {
  std::string name;
  const Surface* image = nullptr;
  int border = 0;  // 9-slice border, the same on every side; 0 for sprites that do not stretch
};

struct AtlasPlace {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin, y down
  int border = 0;
};

struct AtlasLayout {
  int width = 0, height = 0;
  std::vector<AtlasPlace> places;  // in the order of the sprites given to Pack
};

class AtlasPacker {
 public:
  static constexpr int kPadding = 2;  // transparent pixels between sprites, so filtering never bleeds

  // Shelves `maxWidth` wide (wider when one sprite is); duplicate names keep the first.
  static AtlasLayout Pack(const std::vector<AtlasSprite>& sprites, int maxWidth = 1024);
  static Surface Compose(const AtlasLayout& layout, const std::vector<AtlasSprite>& sprites);
  static nlohmann::json Describe(const AtlasLayout& layout, const std::string& image);
};

}  // namespace assetgen
