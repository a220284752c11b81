// OffscreenRenderer: the SDL software renderer drawing into a memory surface.
// Needs no display and no video subsystem: headless runs, tests, screenshots.
// Create it with CreateOffscreenRenderer (Renderer.h).
//
//   auto renderer = platform::CreateOffscreenRenderer({540, 960});
//   renderer->BeginFrame(platform::Color::White());
//   ...
//   renderer->EndFrame();
//   platform::PixelImage frame = renderer->ReadPixels();
#pragma once

#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlSurface.h"

namespace platform {

class OffscreenRenderer : public SdlRenderer {
 public:
  // Null (and a log line) if SDL cannot make the surface or the renderer.
  static std::unique_ptr<OffscreenRenderer> Create(RendererSize size);
  ~OffscreenRenderer() override;

  void EndFrame() override;
  bool SavePng(const std::filesystem::path& path) override;
  PixelImage ReadPixels() override;

 private:
  OffscreenRenderer(SurfacePtr surface, SDL_Renderer* renderer);

  SurfacePtr surface_;
};

}  // namespace platform
