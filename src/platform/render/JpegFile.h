// JpegFile: opaque pictures as JPEG, through libjpeg (Debian's libjpeg-turbo,
// linked in statically), for the shipped game (tools/packager writes them, the asset loader reads
// them). A picture decodes at its full size or, straight out of the inverse
// DCT, at half its width and height: a quarter of the pixels and of the work,
// which a screen with half the canvas's pixels or fewer draws instead.
//
//   std::vector<uint8_t> bytes = platform::JpegFile::Encode(image, 85);
//   std::string why;
//   platform::PixelImage half = platform::JpegFile::Decode(bytes, /*halve=*/true, &why);
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class JpegFile {
 public:
  static bool Recognises(std::span<const uint8_t> bytes);
  // Alpha is dropped: only pictures with every pixel opaque belong here.
  // Colour is kept at half resolution across and down (4:2:0) unless `fullColour`.
  // Empty when the image is empty or the encoder fails.
  static std::vector<uint8_t> Encode(const PixelImage& image, int quality, bool fullColour = false);
  // RGBA with alpha 255; with `halve`, at half the width and height (rounded
  // up). Empty image, with the reason in `error`, when the bytes are not a JPEG.
  static PixelImage Decode(std::span<const uint8_t> bytes, bool halve, std::string* error);
  // The picture's full size without decoding it; false when the bytes are not a JPEG.
  static bool Size(std::span<const uint8_t> bytes, int* width, int* height);
};

}  // namespace platform
