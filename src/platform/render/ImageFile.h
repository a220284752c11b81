// ImageFile: decoding pictures into PixelImage and writing PixelImage as PNG,
// for the asset loader, tools and tests. PNG is read (through libpng, see
// PngFile.h), the game's packed pictures (see PackedImage.h), and the shipped
// game's JPEG and WebP (JpegFile.h, WebpFile.h), those two and the banded
// packed pictures also at half size.
// A patched picture (PatchedImage.h) needs its base, which only the asset
// loader can find.
//
//   platform::PixelImage image = platform::ImageFile::Load("Assets/ResourcesTemp/Textures/a.png");
//   if (!image.Empty()) platform::ImageFile::SavePng(image, "copy.png");
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// A decoded picture, and how many of the picture's pixels across one of its
// pixels stands for (2 when decoded at half size).
struct ScaledImage {
  PixelImage image;
  int scale = 1;
};

class ImageFile {
 public:
  // Empty image (and a log line naming `what`) when the bytes are not a picture.
  static PixelImage Decode(std::span<const uint8_t> bytes, const std::string& what = "image");
  // With `halve`, a picture that PackedImage::WantsHalfTwin comes at half
  // its size: JPEG, WebP and banded packed pictures decode so directly, the
  // others are averaged down.
  // Empty image, with the reason in `error`, when the bytes are not a picture.
  static ScaledImage DecodeScaled(std::span<const uint8_t> bytes, bool halve, std::string* error);
  // The picture's full size from its header; false when it is no picture this reads.
  static bool Size(std::span<const uint8_t> bytes, int* width, int* height);
  // Averages each 2 x 2 block into one pixel (both sides even).
  static PixelImage Halved(const PixelImage& image);
  // A ".png" with a packed twin beside it (see PackedImage.h) reads the twin.
  static PixelImage Load(const std::filesystem::path& path);
  // False (and a log line) when the image is empty or the file cannot be written.
  static bool SavePng(const PixelImage& image, const std::filesystem::path& path);
};

}  // namespace platform
