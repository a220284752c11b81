/*
 * Moves pixels between PixelImage, whose rows are packed at width * 4 bytes, and SDL surfaces,
 * whose rows may be padded up to their pitch. FromImage copies into a surface that stands on its
 * own, while Borrow wraps the image's memory without copying. ToImage goes the other way,
 * converting to RGBA first when the format differs. Failures give a null pointer or an empty
 * image.
 */
#include "platform/render/SdlSurface.h"

#include "platform/core/Log.h"

#include <cstring>

namespace platform {

SurfacePtr SdlSurface::CreateRgba(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    Log::Error("render: cannot create a {}x{} surface: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(surface.get(), nullptr, 0);
  return surface;
}

SurfacePtr SdlSurface::FromImage(const PixelImage& image) {
  // The copy below trusts this size check not to read past the buffer; widening to size_t first
  // keeps the product out of int overflow.
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return nullptr;
  SurfacePtr surface = CreateRgba(image.width, image.height);
  if (!surface) return nullptr;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  auto* dst = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(dst + static_cast<size_t>(y) * surface->pitch, image.rgba.data() + y * rowBytes, rowBytes);
  }
  return surface;
}

// Resizing image.rgba while the surface is in use would leave it pointing at freed memory.
SurfacePtr SdlSurface::Borrow(const PixelImage& image) {
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return nullptr;
  // SDL takes a mutable pointer but only reads through a surface it does not own.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) Log::Error("render: cannot wrap a {}x{} picture: {}", image.width, image.height, SDL_GetError());
  return surface;
}

PixelImage SdlSurface::ToImage(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  // Owns the converted copy until return; the caller's surface is not freed here.
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
      Log::Error("render: cannot convert a surface to RGBA: {}", SDL_GetError());
      return {};
    }
    surface = converted.get();
  }
  PixelImage image;
  image.width = surface->w;
  image.height = surface->h;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(rowBytes * image.height);
  // An RLE surface has readable pixels only while locked, so the pointer is taken after this call.
  SDL_LockSurface(surface);
  const auto* src = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + y * rowBytes, src + static_cast<size_t>(y) * surface->pitch, rowBytes);
  }
  SDL_UnlockSurface(surface);
  return image;
}

}  // namespace platform
