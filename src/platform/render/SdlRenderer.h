// SdlRenderer: the drawing shared by the SDL backends (window and offscreen).
// Internal: games create backends through CreateOffscreenRenderer and
// CreateWindowRenderer.
//
// Each frame maps the canvas onto the output with Viewport::Fit, clears the
// bars to black and the canvas to the frame's colour, and sends triangles
// through SDL_RenderGeometry, except that evenly coloured axis-aligned
// textured quads (most of a screen: pictures, sliced panels, texts) are
// copied whole, which the software renderer does far faster. Clips are intersected with the canvas so that
// nothing ever draws over the bars.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/SdlTexture.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace platform {

// A textured, evenly coloured, axis-aligned rectangle in output pixels.
struct SdlPixelQuad {
  SDL_FRect dst;
  SDL_Rect src;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color;
};

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetCanvasSize(Vec2 canvas) override;
  Vec2 CanvasSize() const override { return canvas_; }
  RendererSize OutputSize() const override;

  TextureRef CreateTexture(const PixelImage& image) override;

  void BeginFrame(Color clear) override;
  void SetClip(std::optional<Rect> clip) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;

  SDL_Renderer* Native() const { return life_->renderer; }

 protected:
  // Takes ownership of the renderer.
  explicit SdlRenderer(SDL_Renderer* renderer);
  // Destroys the SDL renderer now (textures still held become inert).
  void DestroyRenderer();
  const std::shared_ptr<SdlRendererLife>& Life() const { return life_; }
  // The clip as last given to SDL, in output pixels (empty: nothing is drawn).
  const SDL_Rect& ClipPixels() const { return clipPixels_; }
  // Copies one textured quad whose colour and alpha are already set on the
  // texture; 0 or SDL's error code.
  virtual int CopyQuad(SDL_Texture* texture, const SdlPixelQuad& quad);

 private:
  void ApplyClip();

  std::shared_ptr<SdlRendererLife> life_;
  Vec2 canvas_{1080, 1920};
  Viewport viewport_;
  std::optional<Rect> clip_;
  SDL_Rect clipPixels_{0, 0, 0, 0};
  std::vector<SDL_Vertex> scratch_;
  std::vector<SdlPixelQuad> quads_;
};

}  // namespace platform
