/*
 * Turns picture bytes and files into PixelImage, and PixelImage into PNG, choosing between the
 * packed format and SDL_image. Load prefers a packed file and passes its mapped bytes to Decode;
 * without one it has SDL_image read the path itself. Failures are logged and returned as an empty
 * image or false.
 */
#include "platform/render/ImageFile.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/SdlSurface.h"

#include <SDL_image.h>

namespace platform {

PixelImage ImageFile::Decode(std::span<const uint8_t> bytes, const std::string& what) {
  if (bytes.empty()) {
    Log::Error("image: {} is empty", what);
    return {};
  }
  // The leading bytes decide, not the name in `what`. Once they match, a decoding failure is final
  // and SDL_image is not tried.
  if (PackedImage::Recognises(bytes)) {
    std::string error;
    PixelImage image = PackedImage::Decode(bytes, &error);
    if (image.Empty()) Log::Error("image: cannot decode {}: {}", what, error);
    return image;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr surface(IMG_Load_RW(stream, 1));
  if (!surface) {
    Log::Error("image: cannot decode {}: {}", what, IMG_GetError());
    return {};
  }
  return SdlSurface::ToImage(surface.get());
}

PixelImage ImageFile::Load(const std::filesystem::path& path) {
  std::filesystem::path packed = path;
  if (path.extension() == ".png") packed.replace_extension(PackedImage::kExtension);
  // With an error code, is_regular_file does not throw; a failed lookup counts as no packed file,
  // and the original path is read.
  std::error_code error;
  if (packed.extension() == PackedImage::kExtension && std::filesystem::is_regular_file(packed, error)) {
    std::string reason;
    auto file = MappedFile::Open(packed, &reason);
    // A packed file that exists but cannot be opened fails the load, with no return to the PNG.
    if (!file) {
      Log::Error("image: cannot load {}: {}", packed.string(), reason);
      return {};
    }
    return Decode(file->Bytes(), packed.string());
  }
  SurfacePtr surface(IMG_Load(path.string().c_str()));
  if (!surface) {
    Log::Error("image: cannot load {}: {}", path.string(), IMG_GetError());
    return {};
  }
  return SdlSurface::ToImage(surface.get());
}

bool ImageFile::SavePng(const PixelImage& image, const std::filesystem::path& path) {
  SurfacePtr surface = SdlSurface::FromImage(image);
  if (!surface) {
    Log::Error("image: nothing to write to {}", path.string());
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
    Log::Error("image: cannot write {}: {}", path.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
