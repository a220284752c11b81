#include "platform/render/PackedImage.h"

#include "platform/core/Log.h"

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
constexpr size_t kHeaderSize = 16;

void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

bool PackedImage::Recognises(std::span<const uint8_t> bytes) {
  return bytes.size() >= kMagic.size() && std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) == 0;
}

std::vector<uint8_t> PackedImage::Encode(const PixelImage& image, bool high) {
  const size_t raw = image.rgba.size();
  if (image.Empty() || raw != size_t(image.width) * image.height * 4 || raw > size_t(INT_MAX)) return {};
  std::vector<uint8_t> out(kHeaderSize + LZ4_compressBound(static_cast<int>(raw)));
  const char* source = reinterpret_cast<const char*>(image.rgba.data());
  char* target = reinterpret_cast<char*>(out.data() + kHeaderSize);
  const int capacity = static_cast<int>(out.size() - kHeaderSize);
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
  if (bytes.size() < kHeaderSize || !Recognises(bytes)) return fail("not a packed picture");
  const uint32_t width = GetU32(bytes.data() + 4), height = GetU32(bytes.data() + 8);
  const uint32_t packed = GetU32(bytes.data() + 12);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail("impossible size");
  if (packed != bytes.size() - kHeaderSize) return fail("truncated or padded");
  PixelImage image{static_cast<int>(width), static_cast<int>(height), {}};
  image.rgba.resize(size_t(width) * height * 4);
  const int raw = static_cast<int>(image.rgba.size());
  const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + kHeaderSize),
                                      reinterpret_cast<char*>(image.rgba.data()), static_cast<int>(packed), raw);
  if (got != raw) return fail("damaged pixels");
  return image;
}

bool PackedImage::Save(const PixelImage& image, const std::filesystem::path& path) {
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
  if (name.ends_with(".png")) name.replace(name.size() - 4, 4, kExtension);
  return name;
}

std::string PackedImage::HalfName(std::string_view name) {
  std::string packed = PackedName(name);
  if (packed.ends_with(kExtension)) packed.insert(packed.size() - kExtension.size(), ".half");
  return packed;
}

bool PackedImage::WantsHalfTwin(int width, int height) {
  return width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0 && std::max(width, height) >= kHalfFrom;
}

}  // namespace platform
