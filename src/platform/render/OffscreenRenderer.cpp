#include "platform/render/OffscreenRenderer.h"

#include "platform/core/Log.h"

#include "platform/render/PngFile.h"

namespace platform {

std::unique_ptr<Renderer> CreateOffscreenRenderer(RendererSize size) {
  return OffscreenRenderer::Create(size);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(RendererSize size) {
  if (size.width <= 0 || size.height <= 0) {
    Log::Error("render: offscreen size {}x{} refused", size.width, size.height);
    return nullptr;
  }
  SurfacePtr surface = SdlSurface::CreateRgba(size.width, size.height);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (renderer == nullptr) {
    Log::Error("render: cannot create the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(surface), renderer));
}

OffscreenRenderer::OffscreenRenderer(SurfacePtr surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), surface_(std::move(surface)) {}

// The renderer draws into the surface, so it must go first.
OffscreenRenderer::~OffscreenRenderer() {
  DestroyRenderer();
}

void OffscreenRenderer::EndFrame() {
  if (Native() != nullptr) SDL_RenderFlush(Native());
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) {
  // The surface is RGBA already (SdlSurface::CreateRgba): its rows go out as they are.
  const SDL_Surface& surface = *surface_;
  std::string error;
  if (!PngFile::Write({static_cast<const uint8_t*>(surface.pixels), surface.w, surface.h,
                       static_cast<size_t>(surface.pitch)},
                      path, &error)) {
    Log::Error("render: cannot write {}: {}", path.string(), error);
    return false;
  }
  return true;
}

PixelImage OffscreenRenderer::ReadPixels() {
  return SdlSurface::ToImage(surface_.get());
}

}  // namespace platform
