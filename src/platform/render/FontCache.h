// FontCache: the SDL_ttf faces the text rasterizer draws with, one per (bold,
// outline), each set to the pixel size asked for, plus the colour emoji font.
// Internal to the text rasterizer. Each font file is mapped into memory once
// and every face opens from those shared bytes; the emoji font is opened when
// first asked for. Glyphs are rasterised by SDL_ttf when first drawn.
//
// A face of a CJK font costs about 1.5 MiB of parsed tables, so a face is not
// opened again for every size: Get sets the size of the face it already has
// (SDL_ttf then forgets that face's few cached glyphs; finished texts are
// cached as textures above this).
//
//   platform::FontCache fonts(files);
//   TTF_Font* font = fonts.Get(36, false, 0);   // null when no face opens
//
// A font pointer stays valid, at its size, until the next Get of the same
// bold and outline at another size.
#pragma once

#include "platform/core/MappedFile.h"
#include "platform/render/LruCache.h"
#include "platform/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <memory>

namespace platform {

class FontCache {
 public:
  // Native size of the emoji font's bitmaps, in pixels per em.
  static constexpr int kEmojiPixelsPerEm = 109;

  // `capacity`: faces kept open at once (each bold and outline pair is one).
  explicit FontCache(FontFiles files, size_t capacity = 8);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(int pixels, bool bold, int outline);
  // Null when there is no emoji font.
  TTF_Font* Emoji() const;
  bool HasMainFace() const { return regularIndex_ >= 0; }

 private:
  struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

  // The bytes of one font file, mapped once; null when it cannot be read.
  struct FontData {
    std::filesystem::path path;
    std::shared_ptr<const MappedFile> bytes;
  };
  static FontData Map(const std::filesystem::path& path);
  static FontPtr OpenFace(const FontData& data, int pixels, long index);
  // Index of the SC face in a collection (the hinted one if it names SC), or -1.
  static int FindFace(const FontData& data, int hinted);
  TTF_Font* Open(int pixels, bool bold, int outline);

  struct Face {
    FontPtr font;
    int pixels = 0;
  };

  FontFiles files_;
  bool ttfReady_;
  FontData regular_;
  FontData bold_;
  int regularIndex_ = -1;
  int boldIndex_ = -1;
  mutable bool emojiTried_ = false;
  mutable FontPtr emoji_;
  LruCache<uint64_t, Face> fonts_;
};

}  // namespace platform
