// PngFile: PNG pictures for ImageFile and the renderers' screenshots. Reads
// any PNG as 8-bit RGBA through libpng; writes 8-bit RGBA quickly (a fast
// zlib level, no filter, bands of rows deflated on up to eight threads into
// one stream), since screenshots are written during a run and read back by
// tools and tests, never shipped.
//
//   std::string why;
//   platform::PixelImage image = platform::PngFile::Decode(bytes, &why);
//   platform::PngFile::Write({image.rgba.data(), image.width, image.height, image.width * 4u}, "a.png", &why);
#pragma once

#include "platform/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// Rows of RGBA bytes, `stride` bytes apart.
struct RgbaRows {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
};

class PngFile {
 public:
  static constexpr int kCompressionLevel = 2;  // zlib's fast range (1..3)

  // Empty image, with the reason in `error`, when the bytes are not a PNG.
  static PixelImage Decode(std::span<const uint8_t> bytes, std::string* error);
  // False, with the reason in `error`, when the file cannot be written or the rows are empty.
  static bool Write(const RgbaRows& rows, const std::filesystem::path& path, std::string* error);
};

}  // namespace platform
