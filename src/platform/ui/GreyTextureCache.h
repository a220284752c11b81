// GreyTextureCache: grey-scale copies of textures, for images whose material
// float "_Value" fades them to grey.
//
// A texture's pixels cannot be read back from the renderer, so whoever makes
// a texture from pixels hands them over with Remember (UiContext does it for
// the textures it creates). The grey copy is made on first use and the
// source pixels are dropped then; entries die with their texture.
//
//   platform::GreyTextureCache grey(renderer);
//   grey.Remember(texture, pixels);
//   platform::TextureRef g = grey.Get(texture);   // null when never remembered
#pragma once

#include "platform/render/Renderer.h"

#include <map>
#include <memory>

namespace platform {

class GreyTextureCache {
 public:
  explicit GreyTextureCache(Renderer& renderer) : renderer_(renderer) {}

  void Remember(const TextureRef& texture, const PixelImage& pixels);
  // The grey copy of `texture`, or null when its pixels were never given.
  TextureRef Get(const Texture* texture);
  bool Knows(const Texture* texture) const;

  // Luminance-weighted grey (ITU-R BT.601), alpha kept.
  static PixelImage ToGrey(const PixelImage& pixels);

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    PixelImage pixels;  // until the grey copy exists
    TextureRef grey;
  };
  void Prune();

  Renderer& renderer_;
  std::map<const Texture*, Entry> entries_;
};

}  // namespace platform
