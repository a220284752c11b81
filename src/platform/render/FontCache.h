// FontCache: the SDL_ttf faces the text rasterizer draws with, one per (bold,
// outline, full), each set to the pixel size asked for, plus the colour emoji
// font. Internal to the text rasterizer. Faces read their files as they need
// them, through a window of 16 KiB each (FreeType copies what it keeps):
// nothing is mapped, so only the tables and glyphs read cost memory, however
// the page cache holds the file. The emoji font is opened when first asked
// for. Glyphs are rasterised by SDL_ttf when first drawn.
//
// With a cut of the faces (FontFiles::subsetRegular, subsetBold) the main face
// of a weight is the cut, and its full face, the system's, is found and opened
// only when asked for with `full` (a character the cut lacks). Without a usable
// cut the main face is the full face and `full` answers null. With
// FontFiles::emboldenRegular the bold weight opens the regular files and
// draws them in SDL_ttf's bold style.
//
// A face of a CJK font costs about 1.5 MiB of parsed tables, so a face is not
// opened again for every size: Get sets the size of the face it already has
// (SDL_ttf then forgets that face's few cached glyphs; finished texts are
// cached as textures above this).
//
//   platform::FontCache fonts(files);
//   TTF_Font* font = fonts.Get(36, false, 0);        // null when no face opens
//   TTF_Font* rare = fonts.Get(36, false, 0, true);  // the full face behind a cut, or null
//
// A font pointer stays valid, at its size, until the next Get of the same
// bold, outline and full at another size.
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

  // `capacity`: faces kept open at once (each bold, outline and full is one).
  explicit FontCache(FontFiles files, size_t capacity = 8);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(int pixels, bool bold, int outline, bool full = false);
  // Null when there is no emoji font.
  TTF_Font* Emoji() const;
  bool HasMainFace() const { return regular_.mainIndex >= 0; }
  // Whether the regular weight draws with the cut of FontFiles.
  bool UsesCut() const { return regular_.cut; }
  // Whether a full face behind a cut has been asked for (and so opened).
  bool FullFaceLoaded() const { return regular_.fullTried || bold_.fullTried; }

 private:
  struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

  // One font file; `readable` is false when it cannot be opened.
  struct FontData {
    std::filesystem::path path;
    bool readable = false;
  };
  // One weight: the face it draws with and, behind a cut, the full face.
  struct Weight {
    FontData main;
    int mainIndex = -1;
    bool cut = false;
    std::filesystem::path fullPath;
    int fullHint = 0;
    bool fullTried = false;
    FontData full;
    int fullIndex = -1;
  };
  struct Face {
    FontPtr font;
    int pixels = 0;
  };

  // Logs a file that cannot be read, unless `error` is given to take the reason.
  static FontData Find(const std::filesystem::path& path, std::string* error = nullptr);
  static FontPtr OpenFace(const FontData& data, int pixels, long index);
  // Index of the SC face in a collection (the hinted one if it names SC), or -1.
  static int FindFace(const FontData& data, int hinted);
  Weight LoadWeight(const std::filesystem::path& cut, const std::filesystem::path& full, int hint, bool bold);
  bool LoadFull(Weight& weight);
  TTF_Font* Open(int pixels, bool bold, int outline, bool full);

  FontFiles files_;
  bool ttfReady_;
  Weight regular_;
  Weight bold_;
  mutable bool emojiTried_ = false;
  mutable FontPtr emoji_;
  LruCache<uint64_t, Face> fonts_;
};

}  // namespace platform
