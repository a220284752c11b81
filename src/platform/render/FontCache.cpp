#include "platform/render/FontCache.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// The size a face is first opened at to read its names; Get resizes it.
constexpr int kProbePixels = 16;

bool IsSimplifiedChineseFace(TTF_Font* font) {
  const char* family = TTF_FontFaceFamilyName(font);
  std::string_view name = family != nullptr ? family : "";
  return name.ends_with(" SC") && name.find("Mono") == std::string_view::npos;
}

uint64_t FontKey(bool bold, int outline, bool full) {
  return (static_cast<uint64_t>(outline) << 2) | (full ? 2 : 0) | (bold ? 1 : 0);
}

uint32_t ReadBigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// Whether every table the file's directory lists lies inside the file: a cut
// that was cut short opens in FreeType but fails on the glyphs past its end.
bool TablesInside(const std::filesystem::path& path) {
  std::error_code error;
  uint64_t size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  uint8_t header[12] = {};
  if (error || !in.read(reinterpret_cast<char*>(header), sizeof(header))) return false;
  size_t tables = ReadBigEndian(header + 4, 2);
  std::vector<uint8_t> records(tables * 16);
  if (tables == 0 || 12 + records.size() > size || !in.read(reinterpret_cast<char*>(records.data()), records.size()))
    return false;
  for (size_t i = 0; i < tables; ++i) {
    uint64_t offset = ReadBigEndian(&records[i * 16 + 8], 4);
    uint64_t length = ReadBigEndian(&records[i * 16 + 12], 4);
    if (offset + length > size) return false;
  }
  return true;
}

}  // namespace

FontCache::FontCache(FontFiles files, size_t capacity)
    : files_(std::move(files)), ttfReady_(TTF_Init() == 0), fonts_(capacity) {
  if (!ttfReady_) {
    Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
    return;
  }
  regular_ = LoadWeight(files_.subsetRegular, files_.regular, files_.regularIndex, false);
  bold_ = LoadWeight(files_.subsetBold, files_.bold, files_.boldIndex, true);
  if (regular_.mainIndex < 0) Log::Error("text: no usable font in {}; text stays blank", files_.regular.string());
  if (bold_.mainIndex < 0 && regular_.mainIndex >= 0) {
    Log::Warning("text: no bold face in {}; bold text uses the regular face", files_.bold.string());
  }
}

FontCache::~FontCache() {
  fonts_.Clear();
  emoji_.reset();
  if (ttfReady_) TTF_Quit();
}

FontCache::FontData FontCache::Find(const std::filesystem::path& path, std::string* error) {
  FontData data{path, false};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) {
    data.readable = true;
    std::fclose(file);
  } else if (error != nullptr) {
    *error = std::strerror(errno);
  } else {
    Log::Warning("text: cannot read {}: {}", path.string(), std::strerror(errno));
  }
  return data;
}

FontCache::FontPtr FontCache::OpenFace(const FontData& data, int pixels, long index) {
  if (!data.readable) return nullptr;
  SDL_RWops* stream = SDL_RWFromFile(data.path.c_str(), "rb");
  return stream != nullptr ? FontPtr(TTF_OpenFontIndexRW(stream, 1, pixels, index)) : nullptr;
}

TTF_Font* FontCache::Emoji() const {
  if (!emojiTried_ && ttfReady_) {
    emojiTried_ = true;
    emoji_.reset(TTF_OpenFont(files_.emoji.string().c_str(), kEmojiPixelsPerEm));
    if (!emoji_) Log::Warning("text: no emoji font ({}); emoji are left out", TTF_GetError());
  }
  return emoji_.get();
}

int FontCache::FindFace(const FontData& data, int hinted) {
  FontPtr font = OpenFace(data, kProbePixels, hinted);
  if (font && IsSimplifiedChineseFace(font.get())) return hinted;
  FontPtr first = OpenFace(data, kProbePixels, 0);
  if (!first) return -1;
  long faces = TTF_FontFaces(first.get());
  for (long i = 0; i < faces; ++i) {
    FontPtr face = OpenFace(data, kProbePixels, i);
    if (face && IsSimplifiedChineseFace(face.get())) return static_cast<int>(i);
  }
  // Not a CJK collection: still better than nothing.
  return font ? hinted : 0;
}

FontCache::Weight FontCache::LoadWeight(const std::filesystem::path& cut, const std::filesystem::path& full,
                                        int hint, bool bold) {
  Weight weight;
  weight.fullPath = full;
  weight.fullHint = hint;
  if (!cut.empty()) {
    std::string error;
    FontData data = Find(cut, &error);
    if (!data.readable) {
      Log::Warning("text: cannot read the font {} ({}); drawing with {}", cut.string(), error, full.string());
    } else if (FontPtr face = TablesInside(cut) ? OpenFace(data, kProbePixels, 0) : nullptr;
               face && IsSimplifiedChineseFace(face.get())) {
      // The face that proved the cut is the first one drawn with, resized by Get.
      TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
      fonts_.Put(FontKey(bold, 0, false), Face{std::move(face), kProbePixels});
      weight.main = std::move(data);
      weight.mainIndex = 0;
      weight.cut = true;
      return weight;
    } else {
      Log::Warning("text: the font {} is damaged; drawing with {}", cut.string(), full.string());
    }
  }
  weight.main = Find(full);
  weight.mainIndex = FindFace(weight.main, hint);
  return weight;
}

bool FontCache::LoadFull(Weight& weight) {
  if (!weight.fullTried) {
    weight.fullTried = true;
    weight.full = Find(weight.fullPath);
    weight.fullIndex = FindFace(weight.full, weight.fullHint);
    if (weight.fullIndex < 0)
      Log::Error("text: no usable font in {}; characters missing from {} are left out", weight.fullPath.string(),
                 weight.main.path.string());
  }
  return weight.fullIndex >= 0;
}

TTF_Font* FontCache::Get(int pixels, bool bold, int outline, bool full) {
  if (regular_.mainIndex < 0 || pixels <= 0) return nullptr;
  if (bold_.mainIndex < 0) bold = false;
  if (full) {
    Weight& weight = bold ? bold_ : regular_;
    if (!weight.cut || !LoadFull(weight)) return nullptr;
  }
  if (Face* face = fonts_.Get(FontKey(bold, outline, full))) {
    if (face->pixels != pixels) {
      if (TTF_SetFontSize(face->font.get(), pixels) != 0) {
        Log::Error("text: cannot set the font to {} px: {}", pixels, TTF_GetError());
        return nullptr;
      }
      face->pixels = pixels;
    }
    return face->font.get();
  }
  return Open(pixels, bold, outline, full);
}

TTF_Font* FontCache::Open(int pixels, bool bold, int outline, bool full) {
  const Weight& weight = bold ? bold_ : regular_;
  const FontData& data = full ? weight.full : weight.main;
  FontPtr font = OpenFace(data, pixels, full ? weight.fullIndex : weight.mainIndex);
  if (!font) {
    Log::Error("text: cannot open {} at {} px: {}", data.path.string(), pixels, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  return fonts_.Put(FontKey(bold, outline, full), Face{std::move(font), pixels}).font.get();
}

}  // namespace platform
