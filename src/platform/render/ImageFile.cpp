#include "platform/render/ImageFile.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PngFile.h"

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
  PixelImage image = PngFile::Decode(bytes, &error);
  if (image.Empty()) Log::Error("image: cannot decode {}: {}", what, error);
  return image;
}

PixelImage ImageFile::Load(const std::filesystem::path& path) {
  std::filesystem::path packed = path;
  if (path.extension() == ".png") packed.replace_extension(PackedImage::kExtension);
  std::error_code error;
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
