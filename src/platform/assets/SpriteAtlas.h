// SpriteAtlas: named sprites cut from one picture.
//
// On disk an atlas is a ".spriteatlas" JSON file next to its PNG:
//
//   {
//     "image": "Common.png",                    // beside the atlas; default: same name, ".png"
//     "sprites": [
//       {"name": "btn_primary", "x": 0, "y": 0, "w": 240, "h": 120,
//        "border": [24, 24, 24, 24]},           // optional: left, bottom, right, top
//       {"name": "icon_gold", "x": 240, "y": 0, "w": 64, "h": 64}
//     ]
//   }
//
// Rectangles are in pixels of the picture, counted from its top-left corner,
// y down (as image editors show them). The asset loader reads both files.
//
//   platform::SpriteRef gold = atlas->GetSprite("icon_gold");   // null if absent
#pragma once

#include "platform/assets/AssetResult.h"
#include "platform/assets/Sprite.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SpriteAtlas {
 public:
  struct Entry {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    SpriteBorder border;
  };
  struct Description {
    std::string image;  // as written in the file; empty when absent
    std::vector<Entry> sprites;
  };

  // Reads the JSON; an error message (naming `what`) on malformed files.
  static AssetResult<Description> Parse(std::string_view json, const std::string& what);
  // Sprites of a parsed atlas on the texture of its picture (`imageWidth` x
  // `imageHeight` pixels). Rectangles outside the picture are skipped and logged.
  SpriteAtlas(std::string name, const Description& description, TextureRef texture, int imageWidth,
              int imageHeight);

  const std::string& Name() const { return name_; }
  SpriteRef GetSprite(std::string_view name) const;
  std::vector<std::string> Names() const;
  size_t Count() const { return sprites_.size(); }

 private:
  std::string name_;
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};
using SpriteAtlasRef = std::shared_ptr<const SpriteAtlas>;

}  // namespace platform
