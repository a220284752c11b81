// PackedImage: the game's own picture file, straight RGBA compressed with LZ4,
// which decodes at memory speed (a full-screen picture in a few milliseconds,
// several times faster than inflating a PNG). The asset step writes every
// picture this way beside its PNG name ("a.png" -> "a.rgbz"); ImageFile and
// the asset loader read it.
//
// Layout, little-endian: "RGBZ", u32 width, u32 height, u32 compressed size,
// then one LZ4 block holding width * height * 4 bytes, rows top to bottom.
//
// The shipped game's variant, "RGBB", cuts the rows into bands of about
// LZ4's 64 KiB window, each its own block: u32 width, u32 height, u32 rows a
// band (even), then per band u32 compressed size and its block. It decodes
// at half size a band at a time (DecodeHalf), so a big transparent picture
// needs no whole-picture buffer beside its half-size pixels, which a
// lossless WebP's decoder always takes.
//
// A picture may also have a half-size twin ("a.rgbz" -> "a.half.rgbz",
// the same layout), which a screen with half the canvas's pixels or fewer
// draws instead: a quarter of the memory and of the decoding, and nothing
// lost at that size.
//
//   std::vector<uint8_t> bytes = platform::PackedImage::Encode(image);
//   platform::PixelImage back = platform::PackedImage::Decode(bytes);   // == image
//   platform::PixelImage half = platform::PackedImage::DecodeHalf(platform::PackedImage::EncodeBands(image));
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PackedImage {
 public:
  static constexpr std::string_view kExtension = ".rgbz";
  // Width or height beyond this is refused as damage, not allocated.
  static constexpr uint32_t kMaxSide = 16384;

  static bool Recognises(std::span<const uint8_t> bytes);
  // Smaller but slower to write with `high`, as fast to read either way.
  static std::vector<uint8_t> Encode(const PixelImage& image, bool high = true);
  // Empty image (and `error` set) when the bytes are not a whole packed picture.
  static PixelImage Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // The banded variant (see above): a few bytes larger, decodes at half size too.
  static std::vector<uint8_t> EncodeBands(const PixelImage& image);
  static bool Banded(std::span<const uint8_t> bytes);
  // Half the width and height (both even), each pixel the alpha-weighted
  // average of its 2 x 2 block, so a transparent neighbour darkens no edge;
  // a plain packed picture is decoded whole first. Empty image (and `error`
  // set) when the bytes are damaged or a side is odd.
  static PixelImage DecodeHalf(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // An image with even sides halved as DecodeHalf halves; empty when a side is odd.
  static PixelImage HalfOf(const PixelImage& image);
  // False (and a log line) when the image is empty or the file cannot be written.
  static bool Save(const PixelImage& image, const std::filesystem::path& path);
  // "Textures/a.png" -> "Textures/a.rgbz"; other names are kept as they are.
  static std::string PackedName(std::string_view pngName);
  // "Textures/a.png" or "Textures/a.rgbz" -> "Textures/a.half.rgbz".
  static std::string HalfName(std::string_view name);
  // Whether a picture this size is worth a half-size twin: both sides even,
  // so that the twin is exactly half, and the longer side at least kHalfFrom.
  static constexpr int kHalfFrom = 128;
  static bool WantsHalfTwin(int width, int height);
};

}  // namespace platform
