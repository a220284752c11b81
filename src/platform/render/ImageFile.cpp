/*
 * Turns picture bytes into RGBA pixels by matching their leading bytes to a codec, with PNG as the
 * fallback. Load picks a file, maps it and hands the bytes to Decode, which asks for full size;
 * DecodeScaled can halve as well, and consults Size first to see whether that is wanted.
 * DecodeScaled leaves the reason for a failure with its caller, while Decode, Load and SavePng log
 * it. No state is kept between calls.
 */
#include "platform/render/ImageFile.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/JpegFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PatchedImage.h"
#include "platform/render/PngFile.h"
#include "platform/render/WebpFile.h"

#include <webp/decode.h>

#include <algorithm>

namespace platform {

PixelImage ImageFile::Decode(std::span<const uint8_t> bytes, const std::string& what) {
  if (bytes.empty()) {
    Log::Error("image: {} is empty", what);
    return {};
  }
  if (PackedImage::Recognises(bytes)) {
    std::string error;
    PixelImage image = PackedImage::Decode(bytes, &error);
    if (image.Empty()) Log::Error("image: cannot decode {}: {}", what, error);
    return image;
  }
  std::string error;
  PixelImage image = DecodeScaled(bytes, false, &error).image;
  if (image.Empty()) Log::Error("image: cannot decode {}: {}", what, error);
  return image;
}

bool ImageFile::Size(std::span<const uint8_t> bytes, int* width, int* height) {
  if (JpegFile::Recognises(bytes)) return JpegFile::Size(bytes, width, height);
  if (WebpFile::Recognises(bytes)) return WebPGetInfo(bytes.data(), bytes.size(), width, height) != 0;
  // Builds a number from four bytes in either order: 00 00 02 00 read big-endian and 00 02 00 00
  // read little-endian both give 512. It checks no bounds, so each use tests the length first.
  auto u32 = [&](size_t at, bool big) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at + i]) << (big ? 8 * (3 - i) : 8 * i);
    return static_cast<int>(v);
  };
  if (PackedImage::Recognises(bytes) && bytes.size() >= 12) {
    *width = u32(4, false), *height = u32(8, false);
    return true;
  }
  // A PNG's signature, chunk length and "IHDR" tag take 16 bytes; width and height follow, hence
  // the minimum of 24.
  if (bytes.size() >= 24 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') {
    *width = u32(16, true), *height = u32(20, true);
    return true;
  }
  return false;
}

// Sides divide as integers, so an odd one loses its last row or column: 5 x 5 gives 2 x 2.
PixelImage ImageFile::Halved(const PixelImage& image) {
  PixelImage half{image.width / 2, image.height / 2, {}};
  half.rgba.resize(size_t(half.width) * half.height * 4);
  const size_t stride = size_t(image.width) * 4;
  for (int y = 0; y < half.height; ++y) {
    const uint8_t* top = image.rgba.data() + size_t(2 * y) * stride;
    const uint8_t* bottom = top + stride;
    uint8_t* out = half.rgba.data() + size_t(y) * half.width * 4;
    for (int x = 0; x < half.width * 4; ++x) {
      // x counts bytes, not pixels: x = 6 is channel 2 of output pixel 1, so it reads source bytes
      // 10 and 14 of both rows.
      const int at = (x / 4) * 8 + x % 4;
      // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 1 instead of 0.
      out[x] = static_cast<uint8_t>((top[at] + top[at + 4] + bottom[at] + bottom[at + 4] + 2) / 4);
    }
  }
  return half;
}

ScaledImage ImageFile::DecodeScaled(std::span<const uint8_t> bytes, bool halve, std::string* error) {
  int width = 0, height = 0;
  // A size that cannot be read cancels the halving, and the picture decodes whole.
  halve = halve && Size(bytes, &width, &height) && PackedImage::WantsHalfTwin(width, height);
  const int scale = halve ? 2 : 1;
  if (JpegFile::Recognises(bytes)) return {JpegFile::Decode(bytes, halve, error), scale};
  if (WebpFile::Recognises(bytes)) return {WebpFile::Decode(bytes, halve, error), scale};
  if (halve && PackedImage::Banded(bytes)) return {PackedImage::DecodeHalf(bytes, error), scale};
  if (PatchedImage::Recognises(bytes)) {
    if (error != nullptr) *error = "a patched picture is read through the asset loader, with its base";
    return {};
  }
  PixelImage image =
      PackedImage::Recognises(bytes) ? PackedImage::Decode(bytes, error) : PngFile::Decode(bytes, error);
  // Scale 1 tells the caller that no halving took place.
  if (image.Empty() || !halve) return {std::move(image), 1};
  return {Halved(image), 2};
}

PixelImage ImageFile::Load(const std::filesystem::path& path) {
  std::filesystem::path packed = path;
  if (path.extension() == ".png") packed.replace_extension(PackedImage::kExtension);
  std::error_code error;
  // The error_code overload returns false instead of throwing, so a missing twin falls back to the
  // path given.
  const std::filesystem::path& file =
      packed.extension() == PackedImage::kExtension && std::filesystem::is_regular_file(packed, error) ? packed
                                                                                                       : path;
  std::string reason;
  auto mapped = MappedFile::Open(file, &reason);
  if (!mapped) {
    Log::Error("image: cannot load {}: {}", file.string(), reason);
    return {};
  }
  return Decode(mapped->Bytes(), file.string());
}

bool ImageFile::SavePng(const PixelImage& image, const std::filesystem::path& path) {
  // Write gets a bare pointer, so the buffer must hold every row: 4 x 2 pixels need 32 bytes.
  if (image.rgba.size() < static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) {
    Log::Error("image: nothing to write to {}", path.string());
    return false;
  }
  std::string error;
  if (!PngFile::Write({image.rgba.data(), image.width, image.height, image.width * 4u}, path, &error)) {
    Log::Error("image: cannot write {}: {}", path.string(), error);
    return false;
  }
  return true;
}

}  // namespace platform
