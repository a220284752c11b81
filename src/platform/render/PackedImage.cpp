/*
 * Turns RGBA pictures into LZ4-packed bytes and back, in two layouts told apart by their first
 * four bytes: one block for the whole picture, or bands of rows with a block each. Decode and
 * DecodeHalf take either layout. For the banded one both go through ReadBandsHeader, whose checks
 * DecodeBands relies on, and pass DecodeBands two callbacks saying where a band is decoded and
 * what happens to it then. Halving works on pairs of rows, hence the even band height. Failure
 * comes back as an empty result, and nothing is kept between calls.
 */
#include "platform/render/PackedImage.h"

#include "platform/core/Log.h"
#include "platform/render/PageBuffer.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

constexpr std::array<uint8_t, 4> kMagic{'R', 'G', 'B', 'Z'};
constexpr std::array<uint8_t, 4> kBandsMagic{'R', 'G', 'B', 'B'};
// Both layouts start with four magic bytes and three numbers at offsets 4, 8 and 12. The last
// number differs: the compressed size in the plain layout, the rows of a band in the banded one.
constexpr size_t kHeaderSize = 16;
// A band holds about LZ4's window of raw pixels, so cutting costs little compression.
constexpr size_t kBandBytes = 64 * 1024;

// Written byte by byte, so the order in the file does not depend on the machine: 540 becomes 1C 02
// 00 00.
void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  // Each byte is widened before its shift; a plain uint8_t would become a signed int, and a high
  // top byte would reach its sign bit.
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t BandRows(uint32_t width) {
  // Rounded down to an even count, and never below one pair of rows. Width 1080 has 4320 bytes a
  // row, so 15 rows fit and 14 are taken; at width 16384 only one row fits, so the minimum of 2
  // makes a band of 128 KiB. The width must not be zero.
  return std::max<uint32_t>(2, static_cast<uint32_t>(kBandBytes / (size_t(width) * 4)) & ~1u);
}

struct BandsHeader {
  uint32_t width = 0, height = 0, rows = 0;
};

const char* ReadBandsHeader(std::span<const uint8_t> bytes, BandsHeader* header) {
  if (bytes.size() < kHeaderSize || !PackedImage::Banded(bytes)) return "not a packed picture";
  header->width = GetU32(bytes.data() + 4), header->height = GetU32(bytes.data() + 8);
  header->rows = GetU32(bytes.data() + 12);
  if (header->width == 0 || header->height == 0 || header->width > PackedImage::kMaxSide ||
      header->height > PackedImage::kMaxSide)
    return "impossible size";
  // The stored height must be the one EncodeBands would choose. That keeps it even and nonzero, so
  // DecodeBands advances, and it bounds the buffer DecodeHalf takes for a band.
  if (header->rows != BandRows(header->width)) return "impossible band height";
  return nullptr;
}

// Decodes the bands in order, each into the bytes `into(first row, rows)`
// gives, then hands them to `done(first row, rows, pixels)`. The reason, or
// null once every band has decoded and nothing follows.
template <typename Into, typename Done>
const char* DecodeBands(std::span<const uint8_t> bytes, const BandsHeader& header, Into into, Done done) {
  size_t at = kHeaderSize;
  for (uint32_t first = 0; first < header.height; first += header.rows) {
    // The last band may be shorter: at width 1080 and height 100, seven bands of 14 rows leave 2
    // rows for the eighth.
    const uint32_t rows = std::min(header.rows, header.height - first);
    // `at` never passes the end of the bytes, so this subtraction cannot wrap. Comparing with what
    // is left, here and below, also avoids a sum that could overflow.
    if (bytes.size() - at < 4) return "truncated";
    const uint32_t packed = GetU32(bytes.data() + at);
    at += 4;
    if (packed > bytes.size() - at) return "truncated";
    const int raw = static_cast<int>(size_t(rows) * header.width * 4);
    uint8_t* pixels = into(first, rows);
    // The band must fill its rows exactly: LZ4 returns a negative number for a malformed block and
    // a smaller count for one that ends early.
    if (LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + at), reinterpret_cast<char*>(pixels),
                            static_cast<int>(packed), raw) != raw)
      return "damaged pixels";
    at += packed;
    done(first, rows, pixels);
  }
  return at == bytes.size() ? nullptr : "truncated or padded";
}

// 2^28 / d rounded up, for d = 1 .. 4 * 255: (x * kReciprocal[d]) >> 28 is
// x / d, rounded down, for every x below 2^18 (a colour sum weighted by
// alpha is at most 4 * 255 * 255 + 510), which a division per channel took
// four times as long to give. kReciprocal[0] is 0.
struct Reciprocals {
  uint32_t of[4 * 255 + 1] = {};
  constexpr Reciprocals() {
    // Rounding up matters for exact quotients. For d = 3 the entry is 89478486, and 9 times it
    // shifts down to 3; with 89478485 the product would fall just short and give 2.
    for (uint32_t d = 1; d <= 4 * 255; ++d) of[d] = static_cast<uint32_t>(((uint64_t(1) << 28) + d - 1) / d);
  }
};
constexpr Reciprocals kReciprocal;

// Two pixels side by side as one number, the first in the low bytes (every
// machine the game runs on is little-endian).
uint64_t TwoPixels(const uint8_t* at) {
  uint64_t pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  return pixels;
}

// The plain average, rounded, of each channel of the 2 x 2 block whose rows
// are `top` and `bottom` (two pixels each): the channels summed four at a time
// in 16-bit lanes, which cannot overflow (4 * 255 + 2).
uint32_t AverageOfBlock(uint64_t top, uint64_t bottom) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
  uint64_t even = (top & kLanes) + (bottom & kLanes);  // red and blue of both columns
  uint64_t odd = ((top >> 8) & kLanes) + ((bottom >> 8) & kLanes);  // green and alpha
  // Adding the upper half brings the second column onto the first, and the 2 in each lane rounds.
  // Values 10, 20, 30 and 41 sum to 101, and 103 >> 2 is 25. The shift also pushes low bits of one
  // lane into the top of the lane below, which the mask removes.
  even = ((even + (even >> 32) + 0x00020002u) >> 2) & 0x00FF00FFu;
  odd = ((odd + (odd >> 32) + 0x00020002u) >> 2) & 0x00FF00FFu;
  return static_cast<uint32_t>(even | (odd << 8));
}

// One row of the half-size picture from two rows of the full one: each
// colour weighted by its pixel's alpha (what premultiplied averaging gives),
// rounded to nearest, the alpha averaged. For the common all-opaque and
// all-clear blocks that is the plain average and zero, taken without the
// weighting.
void HalveRows(const uint8_t* top, const uint8_t* bottom, uint32_t halfWidth, uint8_t* out) {
  constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
  for (uint32_t x = 0; x < halfWidth; ++x, top += 8, bottom += 8, out += 4) {
    const uint64_t upper = TwoPixels(top), lower = TwoPixels(bottom);
    if ((upper & lower & kAlphas) == kAlphas) {
      const uint32_t average = AverageOfBlock(upper, lower);
      std::memcpy(out, &average, 4);
      continue;
    }
    // Handled before the weighting, since an alpha sum of zero has no reciprocal. Colours hidden
    // in clear pixels are dropped.
    if (((upper | lower) & kAlphas) == 0) {
      std::memset(out, 0, 4);
      continue;
    }
    const uint32_t a0 = top[3], a1 = top[7], a2 = bottom[3], a3 = bottom[7];
    const uint32_t alpha = a0 + a1 + a2 + a3;
    const uint64_t reciprocal = kReciprocal.of[alpha];
    for (int c = 0; c < 3; ++c) {
      // One opaque pixel of value 200 beside three clear ones gives sum 51000 and alpha 255;
      // (51000 + 127) / 255 is 200, so the colour stays, while the alpha becomes (255 + 2) / 4 =
      // 64. The sum is at most 255 * alpha, so the result fits a byte.
      const uint32_t sum = top[c] * a0 + top[c + 4] * a1 + bottom[c] * a2 + bottom[c + 4] * a3;
      out[c] = static_cast<uint8_t>(((sum + alpha / 2) * reciprocal) >> 28);
    }
    out[3] = static_cast<uint8_t>((alpha + 2) / 4);
  }
}

}  // namespace

bool PackedImage::Recognises(std::span<const uint8_t> bytes) {
  // Looks at the magic only; a match says nothing about the rest, which the decoders check
  // themselves.
  return bytes.size() >= kMagic.size() && (std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0 ||
                                           std::memcmp(bytes.data(), kBandsMagic.data(), kMagic.size()) == 0);
}

bool PackedImage::Banded(std::span<const uint8_t> bytes) {
  return bytes.size() >= kBandsMagic.size() &&
         std::memcmp(bytes.data(), kBandsMagic.data(), kMagic.size()) == 0;
}

std::vector<uint8_t> PackedImage::EncodeBands(const PixelImage& image) {
  if (image.Empty() || image.rgba.size() != size_t(image.width) * image.height * 4 ||
      uint32_t(image.width) > kMaxSide || uint32_t(image.height) > kMaxSide)
    return {};
  const uint32_t width = static_cast<uint32_t>(image.width), height = static_cast<uint32_t>(image.height);
  const uint32_t rows = BandRows(width);
  std::vector<uint8_t> out(kHeaderSize);
  std::memcpy(out.data(), kBandsMagic.data(), kBandsMagic.size());
  PutU32(out.data() + 4, width);
  PutU32(out.data() + 8, height);
  PutU32(out.data() + 12, rows);
  for (uint32_t first = 0; first < height; first += rows) {
    const int raw = static_cast<int>(size_t(std::min(rows, height - first)) * width * 4);
    const size_t at = out.size();
    // Room for the size and the worst case LZ4 may need, cut back once the real size is known. The
    // place is kept as an offset because resizing can move the bytes.
    out.resize(at + 4 + LZ4_compressBound(raw));
    const int packed = LZ4_compress_HC(
        reinterpret_cast<const char*>(image.rgba.data() + size_t(first) * width * 4),
        reinterpret_cast<char*>(out.data() + at + 4), raw, LZ4_compressBound(raw), LZ4HC_CLEVEL_DEFAULT);
    if (packed <= 0) return {};
    PutU32(out.data() + at, static_cast<uint32_t>(packed));
    out.resize(at + 4 + static_cast<size_t>(packed));
  }
  return out;
}

PixelImage PackedImage::HalfOf(const PixelImage& image) {
  if (image.Empty() || image.width % 2 != 0 || image.height % 2 != 0 ||
      image.rgba.size() != size_t(image.width) * image.height * 4)
    return {};
  PixelImage half{image.width / 2, image.height / 2, std::vector<uint8_t>(image.rgba.size() / 4)};
  const size_t stride = size_t(image.width) * 4;
  // Output row y comes from rows 2y and 2y + 1; the even height checked above keeps the second one
  // inside the picture.
  for (int y = 0; y < half.height; ++y)
    HalveRows(image.rgba.data() + 2 * y * stride, image.rgba.data() + (2 * y + 1) * stride,
              static_cast<uint32_t>(half.width), half.rgba.data() + size_t(y) * half.width * 4);
  return half;
}

PixelImage PackedImage::DecodeHalf(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return PixelImage{};
  };
  const auto halve = [](uint32_t width, uint32_t height) {
    return PixelImage{static_cast<int>(width / 2), static_cast<int>(height / 2),
                      std::vector<uint8_t>(size_t(width / 2) * (height / 2) * 4)};
  };
  if (!Banded(bytes)) {
    PixelImage whole = Decode(bytes, error);
    // Decode has already set `error` here. Once it succeeds the pixel count is right, so HalfOf
    // can fail only on an odd side.
    if (whole.Empty()) return whole;
    PixelImage half = HalfOf(whole);
    if (half.Empty()) return fail("odd size");
    return half;
  }
  BandsHeader header;
  if (const char* why = ReadBandsHeader(bytes, &header)) return fail(why);
  if (header.width % 2 != 0 || header.height % 2 != 0) return fail("odd size");
  PixelImage half = halve(header.width, header.height);
  // Pages of its own (see PageBuffer.h): the picture outlives it by a while.
  PageBuffer band(size_t(header.rows) * header.width * 4);
  if (band.Empty()) return fail("no memory for a band");
  const size_t stride = size_t(header.width) * 4;
  // Every band is decoded into the same buffer, so it must be halved before the next one
  // overwrites it, which DecodeBands ensures by calling the second function straight after each
  // decode.
  const char* why = DecodeBands(
      bytes, header, [&](uint32_t, uint32_t) { return band.Data(); },
      [&](uint32_t first, uint32_t rows, const uint8_t* pixels) {
        // Band height and picture height are both even, so row y + 1 exists in the last band too,
        // and no 2 x 2 block straddles two bands. With bands of 14 rows, first = 14 and y = 2
        // write output row 8.
        for (uint32_t y = 0; y < rows; y += 2)
          HalveRows(pixels + y * stride, pixels + (y + 1) * stride, header.width / 2,
                    half.rgba.data() + size_t(first + y) / 2 * half.width * 4);
      });
  // Not `why ? fail(why) : half`: a conditional expression copies the picture.
  if (why != nullptr) return fail(why);
  return half;
}

std::vector<uint8_t> PackedImage::Encode(const PixelImage& image, bool high) {
  const size_t raw = image.rgba.size();
  // LZ4 takes its sizes as int, so a larger picture is refused before the casts below.
  if (image.Empty() || raw != size_t(image.width) * image.height * 4 || raw > size_t(INT_MAX)) return {};
  std::vector<uint8_t> out(kHeaderSize + LZ4_compressBound(static_cast<int>(raw)));
  const char* source = reinterpret_cast<const char*>(image.rgba.data());
  char* target = reinterpret_cast<char*>(out.data() + kHeaderSize);
  const int capacity = static_cast<int>(out.size() - kHeaderSize);
  // Both compressors produce the same block format, so the header need not record which was used.
  const int packed = high ? LZ4_compress_HC(source, target, static_cast<int>(raw), capacity, LZ4HC_CLEVEL_DEFAULT)
                          : LZ4_compress_default(source, target, static_cast<int>(raw), capacity);
  if (packed <= 0) return {};
  std::memcpy(out.data(), kMagic.data(), kMagic.size());
  PutU32(out.data() + 4, static_cast<uint32_t>(image.width));
  PutU32(out.data() + 8, static_cast<uint32_t>(image.height));
  PutU32(out.data() + 12, static_cast<uint32_t>(packed));
  out.resize(kHeaderSize + static_cast<size_t>(packed));
  return out;
}

PixelImage PackedImage::Decode(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr) *error = why;
    return PixelImage{};
  };
  if (Banded(bytes)) {
    BandsHeader header;
    if (const char* why = ReadBandsHeader(bytes, &header)) return fail(why);
    PixelImage image{static_cast<int>(header.width), static_cast<int>(header.height),
                     std::vector<uint8_t>(size_t(header.width) * header.height * 4)};
    // Each band is decoded straight to its final rows, so nothing is left to do afterwards.
    const char* why = DecodeBands(
        bytes, header,
        [&](uint32_t first, uint32_t) { return image.rgba.data() + size_t(first) * header.width * 4; },
        [](uint32_t, uint32_t, const uint8_t*) {});
    if (why != nullptr) return fail(why);
    return image;
  }
  if (bytes.size() < kHeaderSize || !Recognises(bytes)) return fail("not a packed picture");
  const uint32_t width = GetU32(bytes.data() + 4), height = GetU32(bytes.data() + 8);
  const uint32_t packed = GetU32(bytes.data() + 12);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail("impossible size");
  // The block must take up exactly the rest of the bytes, so a cut or extended file is refused
  // before the pixels are allocated.
  if (packed != bytes.size() - kHeaderSize) return fail("truncated or padded");
  PixelImage image{static_cast<int>(width), static_cast<int>(height), {}};
  image.rgba.resize(size_t(width) * height * 4);
  // Fits an int: the largest sides allowed give 16384 * 16384 * 4 = 2^30 bytes.
  const int raw = static_cast<int>(image.rgba.size());
  const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + kHeaderSize),
                                      reinterpret_cast<char*>(image.rgba.data()), static_cast<int>(packed), raw);
  if (got != raw) return fail("damaged pixels");
  return image;
}

bool PackedImage::Save(const PixelImage& image, const std::filesystem::path& path) {
  // Writes the plain layout, with the slower, tighter compression that is Encode's default.
  std::vector<uint8_t> bytes = Encode(image);
  if (bytes.empty()) {
    Log::Error("image: nothing to write to {}", path.string());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Log::Error("image: cannot write {}", path.string());
    return false;
  }
  return true;
}

std::string PackedImage::PackedName(std::string_view pngName) {
  std::string name(pngName);
  // The match is case-sensitive, so "a.PNG" is kept as it is.
  if (name.ends_with(".png")) name.replace(name.size() - 4, 4, kExtension);
  return name;
}

std::string PackedImage::HalfName(std::string_view name) {
  std::string packed = PackedName(name);
  // Inserted before the extension. A name that is already a twin's gets a second ".half", and one
  // with another extension comes back unchanged.
  if (packed.ends_with(kExtension)) packed.insert(packed.size() - kExtension.size(), ".half");
  return packed;
}

bool PackedImage::WantsHalfTwin(int width, int height) {
  return width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0 && std::max(width, height) >= kHalfFrom;
}

}  // namespace platform
