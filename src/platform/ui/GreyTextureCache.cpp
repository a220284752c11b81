/*
 * Keeps source pixels per texture until a grey copy is first requested, then uploads that copy and
 * reuses it. Entries hold the source weakly, so the cache does not keep it alive.
 */
#include "platform/ui/GreyTextureCache.h"

namespace platform {

void GreyTextureCache::Remember(const TextureRef& texture, const PixelImage& pixels) {
  if (!texture || pixels.Empty()) return;
  Prune();
  // Remembering a texture again replaces its entry, so a grey copy made from earlier pixels is
  // dropped and rebuilt on demand.
  entries_[texture.get()] = Entry{texture, pixels, nullptr};
}

bool GreyTextureCache::Knows(const Texture* texture) const {
  auto it = entries_.find(texture);
  return it != entries_.end() && !it->second.source.expired();
}

TextureRef GreyTextureCache::Get(const Texture* texture) {
  auto it = entries_.find(texture);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.source.expired()) {
    // The address may have been reused by a new texture; the old entry is stale.
    entries_.erase(it);
    return nullptr;
  }
  if (!entry.grey) {
    entry.grey = renderer_.CreateTexture(ToGrey(entry.pixels));
    entry.pixels = {};
  }
  return entry.grey;
}

PixelImage GreyTextureCache::ToGrey(const PixelImage& pixels) {
  PixelImage grey = pixels;
  for (size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
    // The weights sum to 1000 and the 500 rounds to nearest: pure red 255 gives 76745 / 1000 = 76.
    int luma = (299 * grey.rgba[i] + 587 * grey.rgba[i + 1] + 114 * grey.rgba[i + 2] + 500) / 1000;
    grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = static_cast<uint8_t>(luma);
  }
  return grey;
}

void GreyTextureCache::Prune() {
  std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace platform
