// WebpFile: pictures with transparency as WebP, through libwebp, for the
// shipped game (tools/packager writes them, the asset loader reads them).
// Lossless keeps every pixel; lossy (with a lossless alpha plane) is for
// large pictures whose colour can take it. Like JpegFile, a picture decodes
// at its full size or at half its width and height: with even sides decoded
// whole and averaged down as PackedImage::HalfOf does (faster than libwebp's
// scaler, and the lossless decoder holds the whole picture either way),
// otherwise scaled by libwebp while it decodes.
//
//   std::vector<uint8_t> bytes = platform::WebpFile::Encode(image, 90, /*lossless=*/true);
//   platform::PixelImage back = platform::WebpFile::Decode(bytes, false, &why);   // == image
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class WebpFile {
 public:
  static bool Recognises(std::span<const uint8_t> bytes);
  // `quality` 0..100: the lossy quality, or for lossless the effort spent
  // making it small. Empty when the image is empty or the encoder fails.
  static std::vector<uint8_t> Encode(const PixelImage& image, float quality, bool lossless);
  // Straight RGBA; with `halve`, at half the width and height (rounded up).
  // Lossless WebP holds the whole picture while it decodes, four bytes a
  // pixel: big transparent pictures ship banded instead (PackedImage.h).
  // Empty image, with the reason in `error`, when the bytes are not a WebP.
  static PixelImage Decode(std::span<const uint8_t> bytes, bool halve, std::string* error);
};

}  // namespace platform
