// FontCache: SDL_ttf fonts opened once per (pixel size, bold, outline) and kept
// in a small LRU, plus the colour emoji font. Internal to the text rasterizer.
//
//   platform::FontCache fonts(files);
//   TTF_Font* font = fonts.Get(36, false, 0);   // null when no face opens
//
// A font pointer stays valid until a few dozen other sizes have been asked for.
#pragma once

#include "platform/render/LruCache.h"
#include "platform/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <memory>

namespace platform {

class FontCache {
 public:
  // Native size of the emoji font's bitmaps, in pixels per em.
  static constexpr int kEmojiPixelsPerEm = 109;

  explicit FontCache(FontFiles files, size_t capacity = 32);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(int pixels, bool bold, int outline);
  TTF_Font* Emoji() const { return emoji_.get(); }
  bool HasMainFace() const { return regularIndex_ >= 0; }

 private:
  struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

  // Index of the SC face in a collection (the hinted one if it names SC), or -1.
  static int FindFace(const std::filesystem::path& path, int hinted);
  TTF_Font* Open(int pixels, bool bold, int outline);

  FontFiles files_;
  bool ttfReady_;
  int regularIndex_ = -1;
  int boldIndex_ = -1;
  FontPtr emoji_;
  LruCache<uint64_t, FontPtr> fonts_;
};

}  // namespace platform
