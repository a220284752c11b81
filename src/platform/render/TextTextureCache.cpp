/*
 * Looks up a text picture by its exact text, style and scale, and on a miss rasterizes it, uploads
 * it and stores the result. Size limits apply before layout and again before upload. The renderer
 * and rasterizer are held by reference, so both must outlive the cache.
 */
#include "platform/render/TextTextureCache.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <functional>

namespace platform {
namespace {

void Mix(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

void MixFloat(size_t& seed, float value) {
  // std::hash gives 0.0 and -0.0 the same value, which keeps the hash in step with the key's ==.
  Mix(seed, std::hash<float>{}(value));
}

void MixColor(size_t& seed, const Color& c) {
  for (float channel : {c.r, c.g, c.b, c.a}) MixFloat(seed, channel);
}

// The first `bytes` of `utf8` or fewer, never cutting a character in two.
std::string_view CutAtCharacter(std::string_view utf8, size_t bytes) {
  if (utf8.size() <= bytes) return utf8;
  while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80) --bytes;
  // The loop steps back over UTF-8 continuation bytes: a limit of 1 inside a two-byte character
  // yields an empty view.
  return utf8.substr(0, bytes);
}

// Keeps the top-left part. The size asked for must not exceed the image's, or the rows would be
// read out of bounds.
PixelImage Crop(const PixelImage& image, int width, int height) {
  PixelImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * image.width * 4;
    std::copy(row, row + static_cast<size_t>(width) * 4, out.rgba.data() + static_cast<size_t>(y) * width * 4);
  }
  return out;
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
  // The key holds the uncut text, so two long texts with the same beginning remain separate
  // entries.
  Key key{std::string(utf8), style, scale};
  if (TextTexture* cached = cache_.Get(key)) return *cached;
  std::string_view laid = CutAtCharacter(utf8, kMaxTextBytes);
  if (laid.size() < utf8.size())
    Log::Warning("text: a text of {} bytes is cut to {} before it is drawn", utf8.size(), laid.size());
  PixelImage pixels = text_.Rasterize(laid, style, scale);
  if (pixels.width > kMaxTextureSide || pixels.height > kMaxTextureSide) {
    Log::Warning("text: a {} x {} text picture is cropped to {} px a side", pixels.width, pixels.height,
                 kMaxTextureSide);
    pixels = Crop(pixels, std::min(pixels.width, kMaxTextureSide), std::min(pixels.height, kMaxTextureSide));
  }
  TextTexture made;
  // An empty picture is stored too, with a null texture and no cost, so that blank text is not
  // rasterized again on each call.
  if (!pixels.Empty()) made = {renderer_.CreateTexture(pixels), pixels.width, pixels.height};
  return cache_.Put(std::move(key), std::move(made));
}

}  // namespace platform
