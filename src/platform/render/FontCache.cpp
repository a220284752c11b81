/*
 * Opens SDL_ttf faces from mapped font files and hands them out by weight and outline. The
 * constructor starts SDL_ttf, maps the files and settles which face index to use in each; Get then
 * resizes a cached face or has Open make a new one. The mapped bytes must outlive the faces, which
 * go on reading from them.
 */
#include "platform/render/FontCache.h"

#include "platform/core/Log.h"

#include <string_view>

namespace platform {
namespace {

// Judges by the family name's ending: "Sans SC" passes, "Sans Mono SC" does not, and a face
// without a name never matches.
bool IsSimplifiedChineseFace(TTF_Font* font) {
  const char* family = TTF_FontFaceFamilyName(font);
  std::string_view name = family != nullptr ? family : "";
  return name.ends_with(" SC") && name.find("Mono") == std::string_view::npos;
}

// The low bit holds the weight and the rest the outline, so outline 3 gives 6 for regular and 7
// for bold. The pixel size is left out because Get changes it in place.
uint64_t FontKey(bool bold, int outline) {
  return (static_cast<uint64_t>(outline) << 1) | (bold ? 1 : 0);
}

}  // namespace

FontCache::FontCache(FontFiles files, size_t capacity)
    : files_(std::move(files)), ttfReady_(TTF_Init() == 0), fonts_(capacity) {
  if (!ttfReady_) {
    Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
    return;
  }
  regular_ = Map(files_.regular);
  // When both weights name one file, the copy shares its mapping.
  bold_ = files_.bold == files_.regular ? regular_ : Map(files_.bold);
  regularIndex_ = FindFace(regular_, files_.regularIndex);
  boldIndex_ = FindFace(bold_, files_.boldIndex);
  if (regularIndex_ < 0) Log::Error("text: no usable font in {}; text stays blank", files_.regular.string());
  if (boldIndex_ < 0 && regularIndex_ >= 0) {
    Log::Warning("text: no bold face in {}; bold text uses the regular face", files_.bold.string());
  }
}

FontCache::~FontCache() {
  // Every face has to be closed while SDL_ttf is still running; left to the member destructors,
  // they would be closed after TTF_Quit.
  fonts_.Clear();
  emoji_.reset();
  if (ttfReady_) TTF_Quit();
}

FontCache::FontData FontCache::Map(const std::filesystem::path& path) {
  std::string error;
  FontData data{path, MappedFile::Open(path, &error)};
  if (!data.bytes) Log::Warning("text: cannot read {}: {}", path.string(), error);
  return data;
}

FontCache::FontPtr FontCache::OpenFace(const FontData& data, int pixels, long index) {
  if (!data.bytes || data.bytes->Bytes().empty()) return nullptr;
  std::span<const uint8_t> bytes = data.bytes->Bytes();
  // The stream reads the mapped bytes without copying them. The 1 in the next call makes SDL_ttf
  // close the stream, also when opening fails.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FontPtr(TTF_OpenFontIndexRW(stream, 1, pixels, index));
}

TTF_Font* FontCache::Emoji() const {
  if (!emojiTried_ && ttfReady_) {
    // Set before the attempt, so a missing emoji font is tried and logged once, not on each call.
    emojiTried_ = true;
    emoji_.reset(TTF_OpenFont(files_.emoji.string().c_str(), kEmojiPixelsPerEm));
    if (!emoji_) Log::Warning("text: no emoji font ({}); emoji are left out", TTF_GetError());
  }
  return emoji_.get();
}

// Tries the hinted index first, then scans the collection from face 0. The size 16 serves only to
// open a face and read its name.
int FontCache::FindFace(const FontData& data, int hinted) {
  FontPtr font = OpenFace(data, 16, hinted);
  if (font && IsSimplifiedChineseFace(font.get())) return hinted;
  FontPtr first = OpenFace(data, 16, 0);
  if (!first) return -1;
  long faces = TTF_FontFaces(first.get());
  for (long i = 0; i < faces; ++i) {
    FontPtr face = OpenFace(data, 16, i);
    if (face && IsSimplifiedChineseFace(face.get())) return static_cast<int>(i);
  }
  // Not a CJK collection: still better than nothing.
  return font ? hinted : 0;
}

TTF_Font* FontCache::Get(int pixels, bool bold, int outline) {
  if (regularIndex_ < 0 || pixels <= 0) return nullptr;
  // Without a bold face, bold requests use the regular key and so share the regular face.
  if (boldIndex_ < 0) bold = false;
  if (Face* face = fonts_.Get(FontKey(bold, outline))) {
    if (face->pixels != pixels) {
      if (TTF_SetFontSize(face->font.get(), pixels) != 0) {
        Log::Error("text: cannot set the font to {} px: {}", pixels, TTF_GetError());
        return nullptr;
      }
      // Recorded only after the resize succeeds, so a failed one is tried again on the next Get.
      face->pixels = pixels;
    }
    return face->font.get();
  }
  return Open(pixels, bold, outline);
}

TTF_Font* FontCache::Open(int pixels, bool bold, int outline) {
  const FontData& data = bold ? bold_ : regular_;
  FontPtr font = OpenFace(data, pixels, bold ? boldIndex_ : regularIndex_);
  if (!font) {
    Log::Error("text: cannot open {} at {} px: {}", data.path.string(), pixels, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  return fonts_.Put(FontKey(bold, outline), Face{std::move(font), pixels}).font.get();
}

}  // namespace platform
