// SdlSurface: RAII ownership of SDL surfaces and their conversion to and from
// PixelImage, shared by the backends, the text rasterizer and ImageFile.
//
//   platform::SurfacePtr surface = platform::SdlSurface::FromImage(image);
//   platform::PixelImage back = platform::SdlSurface::ToImage(surface.get());
#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <memory>

namespace platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SdlSurface {
 public:
  // A surface of the given size in RGBA byte order, cleared to transparent; null on failure.
  static SurfacePtr CreateRgba(int width, int height);
  // A copy of the image as an RGBA surface; null for an empty image.
  static SurfacePtr FromImage(const PixelImage& image);
  // A surface over the image's own pixels, for SDL to read from while the
  // image lives (nothing is copied); null for an empty image.
  static SurfacePtr Borrow(const PixelImage& image);
  // The surface's pixels as RGBA, whatever its format; empty on failure.
  static PixelImage ToImage(SDL_Surface* surface);
};

}  // namespace platform
