// ImageFile: decoding pictures into PixelImage and writing PixelImage as PNG,
// for the asset loader, tools and tests. PNG is read (through libpng, see
// PngFile.h), and the game's packed pictures (see PackedImage.h).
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

class ImageFile {
 public:
  // Empty image (and a log line naming `what`) when the bytes are not a picture.
  static PixelImage Decode(std::span<const uint8_t> bytes, const std::string& what = "image");
  // A ".png" with a packed twin beside it (see PackedImage.h) reads the twin.
  static PixelImage Load(const std::filesystem::path& path);
  // False (and a log line) when the image is empty or the file cannot be written.
  static bool SavePng(const PixelImage& image, const std::filesystem::path& path);
};

}  // namespace platform
