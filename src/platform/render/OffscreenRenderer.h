// OffscreenRenderer: the SDL software renderer drawing into a memory surface.
// Needs no display and no video subsystem: headless runs, tests, screenshots.
// Create it with CreateOffscreenRenderer (Renderer.h).
//
// A picture drawn at another size than its own is scaled here rather than by
// SDL, which would scale the whole of it into a temporary surface of the
// drawn size for every copy (a zoomed search scene: tens of megabytes a
// draw): only the pixels the clip lets through are computed, a band of rows
// at a time into one small scratch surface kept for the frame, and
// blended from there by SDL's own blit. The pixels are SDL's to the bit
// (see LinearStretch.h). An opaque plain-coloured axis-aligned rectangle (a
// screen's backdrop) is filled in place, where SDL would draw each of its two
// triangles through a temporary surface of the triangle's size: the same
// pixels (SDL takes the corners at whole pixels, cut toward zero).
// Screenshots are written from the surface as it is.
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

  TextureRef CreateTexture(const PixelImage& image) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void EndFrame() override;
  bool SavePng(const std::filesystem::path& path) override;
  PixelImage ReadPixels() override;

 private:
  OffscreenRenderer(SurfacePtr surface, SDL_Renderer* renderer);
  int CopyQuad(SDL_Texture* texture, const SdlPixelQuad& quad) override;
  // True when the quad was such a rectangle, and filled.
  bool FillOpaqueRectangle(std::span<const Vertex> vertices, std::span<const int> indices);
  int CopyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color color);
  // The most a band of scaled rows holds.
  static constexpr int kScratchBytes = 64 * 1024;
  // A scratch surface of at least this size; null if SDL cannot make one.
  SDL_Surface* Scratch(int width, int height);

  SurfacePtr surface_;
  // Pixels left uninitialised, so that only what a copy writes is ever touched.
  std::unique_ptr<uint8_t[]> scratchPixels_;
  SurfacePtr scratch_;
};

}  // namespace platform
