#include "platform/render/TextTextureCache.h"

#include <functional>

namespace platform {
namespace {

void Mix(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

void MixFloat(size_t& seed, float value) {
  Mix(seed, std::hash<float>{}(value));
}

void MixColor(size_t& seed, const Color& c) {
  for (float channel : {c.r, c.g, c.b, c.a}) MixFloat(seed, channel);
}

}  // namespace

size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
  size_t seed = std::hash<std::string>{}(key.text);
  const TextStyle& s = key.style;
  for (float value : {s.size, s.wrapWidth, s.lineSpacing, s.outlineWidth, key.scale}) MixFloat(seed, value);
  Mix(seed, s.bold ? 1 : 0);
  Mix(seed, static_cast<size_t>(s.align));
  MixColor(seed, s.color);
  MixColor(seed, s.outlineColor);
  return seed;
}

TextTextureCache::TextTextureCache(Renderer& renderer, TextRasterizer& text, size_t budgetBytes)
    : renderer_(renderer),
      text_(text),
      cache_(budgetBytes, [](const TextTexture& t) { return static_cast<size_t>(t.width) * t.height * 4; }) {}

TextTexture TextTextureCache::Get(std::string_view utf8, const TextStyle& style, float scale) {
  Key key{std::string(utf8), style, scale};
  if (TextTexture* cached = cache_.Get(key)) return *cached;
  PixelImage pixels = text_.Rasterize(utf8, style, scale);
  TextTexture made;
  if (!pixels.Empty()) made = {renderer_.CreateTexture(pixels), pixels.width, pixels.height};
  return cache_.Put(std::move(key), std::move(made));
}

}  // namespace platform
