/*
 * Opens font faces through SDL_ttf and keeps them for reuse, one for each mix of boldness, outline
 * and font source. The constructor settles which file and face index serve regular and bold text,
 * preferring a smaller cut of the font over the full file. Get then looks a face up, resizes it if
 * needed, or has Open make it. The full file behind a cut is searched only when Get is first asked
 * for it, and the emoji font is opened on first use. Open faces must be closed before SDL_ttf
 * shuts down, which the destructor sees to.
 */
#include "platform/render/FontCache.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Goes by the family name's ending, space included: "Example Sans SC" passes, "Example Sans Mono
// SC" and a bare "SC" do not. A face without a family name counts as no match.
bool IsSimplifiedChineseFace(TTF_Font* font) {
  const char* family = TTF_FontFaceFamilyName(font);
  std::string_view name = family != nullptr ? family : "";
  return name.ends_with(" SC") && name.find("Mono") == std::string_view::npos;
}

// Bit 0 is bold, bit 1 the full file, and the outline starts at bit 2: bold with outline 3 from
// the cut gives 12 | 1 = 13. The pixel size is left out on purpose of the key, so all sizes share
// one face that Get resizes.
uint64_t FontKey(bool bold, int outline, bool full) {
  return (static_cast<uint64_t>(outline) << 2) | (full ? 2 : 0) | (bold ? 1 : 0);
}

// The first byte ends up highest: 0x01 0x02 gives 258. `count` may be at most 4, or the leading
// bytes are shifted out.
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
  // An OpenType file starts with a 12-byte header, with the table count at byte 4, followed by
  // 16-byte records that hold a table's offset at byte 8 and its length at byte 12. Ten tables
  // thus need at least 12 + 160 = 172 bytes.
  size_t tables = ReadBigEndian(header + 4, 2);
  std::vector<uint8_t> records(tables * 16);
  if (tables == 0 || 12 + records.size() > size || !in.read(reinterpret_cast<char*>(records.data()), records.size()))
    return false;
  for (size_t i = 0; i < tables; ++i) {
    uint64_t offset = ReadBigEndian(&records[i * 16 + 8], 4);
    uint64_t length = ReadBigEndian(&records[i * 16 + 12], 4);
    // Both values come from 32-bit fields and are added in 64 bits, so the sum cannot wrap round
    // and pass the test.
    if (offset + length > size) return false;
  }
  return true;
}

// A font file read through a window of its bytes. FreeType reads a face a
// few bytes at a time (a charset, a cmap, a glyph's outline) from a stream
// that is not memory: through stdio every read would seek and refill. Here a
// read inside the window is a copy, one outside refills it with one pread, and
// a read larger than the window goes straight to the caller.
class WindowedFile {
 public:
  // Returns null if the file cannot be opened or measured. On success the stream owns the
  // WindowedFile, which owns the descriptor, so closing the stream releases all three.
  static SDL_RWops* Open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    SDL_RWops* stream = ::fstat(fd, &info) == 0 ? SDL_AllocRW() : nullptr;
    if (stream == nullptr) {
      ::close(fd);
      return nullptr;
    }
    stream->size = [](SDL_RWops* s) { return Of(s).size_; };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) { return Of(s).Seek(offset, whence); };
    stream->read = [](SDL_RWops* s, void* out, size_t size, size_t count) { return Of(s).Read(out, size, count); };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* s) {
      // The object goes before the stream, because the only pointer to it is stored in the stream.
      delete &Of(s);
      SDL_FreeRW(s);
      return 0;
    };
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new WindowedFile(fd, info.st_size);
    return stream;
  }

  ~WindowedFile() { ::close(fd_); }
  WindowedFile(const WindowedFile&) = delete;
  WindowedFile& operator=(const WindowedFile&) = delete;

 private:
  static constexpr size_t kWindow = 16 * 1024;

  WindowedFile(int fd, Sint64 size) : fd_(fd), size_(size) {}
  static WindowedFile& Of(SDL_RWops* stream) { return *static_cast<WindowedFile*>(stream->hidden.unknown.data1); }

  Sint64 Seek(Sint64 offset, int whence) {
    // Any other whence counts from the end: offset -20 in a 1000-byte file gives 980. A position
    // past the end is accepted, and Read then returns 0.
    Sint64 base = whence == RW_SEEK_SET ? 0 : (whence == RW_SEEK_CUR ? position_ : size_);
    if (base + offset < 0) return SDL_SetError("text: seek before the start of a font file");
    position_ = base + offset;
    return position_;
  }

  // Answers the number of whole items, as SDL expects, though the position moves by every byte
  // copied. With 10 bytes left, a request for 3 items of 4 bytes copies 10 and returns 2. A size
  // of 0 leaves early, which also keeps the final division valid.
  size_t Read(void* out, size_t size, size_t count) {
    if (size == 0 || position_ >= size_) return 0;
    size_t wanted = static_cast<size_t>(std::min<Sint64>(static_cast<Sint64>(size * count), size_ - position_));
    auto* to = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < wanted) {
      Sint64 at = position_ + static_cast<Sint64>(done);
      // Each pass serves what the window holds and then goes on from there. With a window over
      // bytes 0 to 16383, reading 100 bytes at 16350 copies 34, refills at 16384 and copies the
      // other 66.
      if (at >= windowStart_ && at < windowStart_ + static_cast<Sint64>(windowLength_)) {
        size_t from = static_cast<size_t>(at - windowStart_);
        size_t part = std::min(wanted - done, windowLength_ - from);
        std::memcpy(to + done, window_.data() + from, part);
        done += part;
      } else if (wanted - done >= kWindow) {
        ssize_t got = ::pread(fd_, to + done, wanted - done, at);
        // An error or the end of the file stops the loop, and the caller gets what was read so
        // far.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
      } else {
        // The buffer is made at the first small read, so a stream that is only opened costs no
        // window.
        if (window_.empty()) window_.resize(kWindow);
        ssize_t got = ::pread(fd_, window_.data(), kWindow, at);
        if (got <= 0) break;
        windowStart_ = at;
        windowLength_ = static_cast<size_t>(got);
      }
    }
    position_ += static_cast<Sint64>(done);
    return done / size;
  }

  int fd_;
  Sint64 size_;
  Sint64 position_ = 0;
  Sint64 windowStart_ = 0;
  size_t windowLength_ = 0;
  std::vector<uint8_t> window_;
};

}  // namespace

FontCache::FontCache(FontFiles files, size_t capacity)
    : files_(std::move(files)), ttfReady_(TTF_Init() == 0), fonts_(capacity) {
  if (!ttfReady_) {
    Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
    return;
  }
  // With emboldenRegular set, bold is loaded from the regular files a second time and thickened by
  // a style; otherwise it has files of its own.
  regular_ = LoadWeight(files_.subsetRegular, files_.regular, files_.regularIndex, false);
  bold_ = files_.emboldenRegular ? LoadWeight(files_.subsetRegular, files_.regular, files_.regularIndex, true)
                                 : LoadWeight(files_.subsetBold, files_.bold, files_.boldIndex, true);
  if (regular_.mainIndex < 0) Log::Error("text: no usable font in {}; text stays blank", files_.regular.string());
  if (bold_.mainIndex < 0 && regular_.mainIndex >= 0) {
    Log::Warning("text: no bold face in {}; bold text uses the regular face", files_.bold.string());
  }
}

FontCache::~FontCache() {
  // Members are destroyed only after this body, which would be after TTF_Quit, so the fonts are
  // closed by hand first.
  fonts_.Clear();
  emoji_.reset();
  if (ttfReady_) TTF_Quit();
}

// Opens the file only to learn whether it can be read and closes it at once. A caller that passes
// `error` gets the reason and does its own logging; otherwise the warning is logged here.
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
  SDL_RWops* stream = WindowedFile::Open(data.path);
  // The argument 1 hands the stream to SDL_ttf, which closes it together with the font. Each open
  // face therefore holds its own descriptor, which it needs for glyphs loaded later.
  return stream != nullptr ? FontPtr(TTF_OpenFontIndexRW(stream, 1, pixels, index)) : nullptr;
}

TTF_Font* FontCache::Emoji() const {
  if (!emojiTried_ && ttfReady_) {
    // Marked before the attempt, so a missing emoji font is tried and logged once, and later calls
    // just return null.
    emojiTried_ = true;
    emoji_.reset(TTF_OpenFont(files_.emoji.string().c_str(), kEmojiPixelsPerEm));
    if (!emoji_) Log::Warning("text: no emoji font ({}); emoji are left out", TTF_GetError());
  }
  return emoji_.get();
}

// Tries the hinted index first, which spares opening every face in turn. If that is not a match,
// face 0 tells how many faces there are and each is checked. The result is -1 only if neither the
// hint matches nor face 0 opens; with hint 2 in a file holding a single unrelated face, the result
// is 0.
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

// Uses the cut if it is readable, has all its tables and its first face has a matching name; in
// other cases it falls back to the full file. Only a weight with `cut` set has a separate full
// file for Get to turn to, as otherwise `main` is the full file already.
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
      if (bold && files_.emboldenRegular) TTF_SetFontStyle(face.get(), TTF_STYLE_BOLD);
      // Stored under the key for no outline and with its real size of 16, so the first Get for
      // this weight finds it and resizes it.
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

// The search can open many faces, so it waits until a character needs it. The outcome is kept,
// failure included, so the search and its error message happen once per weight.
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

// The font returned stays the cache's own. A later call with the same flags but another size
// resizes that same font, so callers should finish with it before asking again.
TTF_Font* FontCache::Get(int pixels, bool bold, int outline, bool full) {
  if (regular_.mainIndex < 0 || pixels <= 0) return nullptr;
  // Done before the key is built, so bold requests share the regular face instead of opening a
  // second copy.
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
      // Recorded only after the resize worked; after a failure the old size stays and the next
      // call tries again.
      face->pixels = pixels;
    }
    return face->font.get();
  }
  return Open(pixels, bold, outline, full);
}

// Called by Get on a miss, after it has checked that the weight, and for `full` the full file, has
// a usable face index. Hinting, style and outline belong to the single font object, so they are
// set on each newly opened one before it is stored.
TTF_Font* FontCache::Open(int pixels, bool bold, int outline, bool full) {
  const Weight& weight = bold ? bold_ : regular_;
  const FontData& data = full ? weight.full : weight.main;
  FontPtr font = OpenFace(data, pixels, full ? weight.fullIndex : weight.mainIndex);
  if (!font) {
    Log::Error("text: cannot open {} at {} px: {}", data.path.string(), pixels, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  if (bold && files_.emboldenRegular) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  return fonts_.Put(FontKey(bold, outline, full), Face{std::move(font), pixels}).font.get();
}

}  // namespace platform
