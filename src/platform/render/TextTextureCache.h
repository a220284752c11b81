// TextTextureCache: textures of rasterized text, keyed by text, style and
// scale, forgotten least-recently-used first once their bytes pass a budget.
// Labels that do not change are rasterized once instead of every frame.
// However long a text, its texture stays within what any phone's GPU takes:
// a text over kMaxTextBytes is cut (at a character) before it is laid out, and
// a picture wider or taller than kMaxTextureSide is cropped to it, both logged.
//
//   platform::TextTextureCache cache(*renderer, *text);
//   platform::TextTexture label = cache.Get("开始游戏", style, viewport.scale);
//   // label.texture (null for empty text), label.width / label.height in pixels
#pragma once

#include "platform/render/LruCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct TextTexture {
  TextureRef texture;  // stays valid while held, even after eviction
  int width = 0;       // pixels
  int height = 0;
};

class TextTextureCache {
 public:
  static constexpr size_t kMaxTextBytes = 16 * 1024;
  static constexpr int kMaxTextureSide = 4096;

 private:
 public:
  static constexpr size_t kDefaultBudgetBytes = 32u << 20;

  TextTextureCache(Renderer& renderer, TextRasterizer& text, size_t budgetBytes = kDefaultBudgetBytes);

  TextTexture Get(std::string_view utf8, const TextStyle& style, float scale);
  void Clear() { cache_.Clear(); }
  size_t Bytes() const { return cache_.TotalCost(); }
  size_t Count() const { return cache_.Size(); }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    float scale;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  Renderer& renderer_;
  TextRasterizer& text_;
  LruCache<Key, TextTexture, KeyHash> cache_;
};

}  // namespace platform
