// Renderer: the drawing backend behind every frame.
//
// The scene draws in canvas units (a 1080 x 1920 portrait reference canvas,
// x right, y up, origin at the lower-left). The backend maps the canvas to its
// output, scaled to fit and letterboxed, so nothing above it knows pixels.
// Everything is drawn as textured triangles; a rectangular clip (in canvas
// units) cuts what follows until it is changed.
//
//   auto renderer = platform::CreateOffscreenRenderer({540, 960});
//   auto tex = renderer->CreateTexture(image);          // from decoded pixels
//   renderer->BeginFrame(platform::Color::Black());
//   renderer->DrawQuad(tex.get(), corners, {0, 0, 1, 1}, platform::Color::White());
//   renderer->EndFrame();
//   renderer->SavePng("frame.png");
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Viewport.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Decoded pixels, 8-bit RGBA, rows top to bottom, not premultiplied.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  bool Empty() const { return width <= 0 || height <= 0; }
};

// A texture the backend owns. Textures outlive nothing: release with the handle.
class Texture {
 public:
  Texture();
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Unique in the run, so a new texture is told from a freed one at the same address.
  uint64_t Serial() const { return serial_; }

 private:
  uint64_t serial_;
};
using TextureRef = std::shared_ptr<Texture>;

struct Vertex {
  Vec2 position;  // canvas units
  Color color;    // multiplies the texel
  Vec2 uv;        // 0..1, v down (row 0 of the image is v = 0)
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The reference canvas that BeginFrame maps onto the output (default 1080 x 1920).
  virtual void SetCanvasSize(Vec2 canvas) = 0;
  virtual Vec2 CanvasSize() const = 0;
  // Output size in pixels (window drawable or offscreen surface).
  virtual RendererSize OutputSize() const = 0;
  // Where the canvas lies in the output, in output pixels (see Viewport.h).
  Viewport GetViewport() const { return Viewport::Fit(CanvasSize(), OutputSize()); }

  // Straight-alpha pixels, drawn blended and filtered linearly; nullptr (and a
  // log line) for an empty image.
  virtual TextureRef CreateTexture(const PixelImage& image) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // Limits drawing to a canvas rectangle; nullopt draws everywhere.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  // Triangles with an optional texture (nullptr: plain colour).
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  virtual void EndFrame() = 0;

  // Writes the last finished frame as PNG; false (and a log line) on failure.
  virtual bool SavePng(const std::filesystem::path& path) = 0;
  // The last finished frame's pixels (empty for a backend that draws nothing).
  virtual PixelImage ReadPixels() = 0;

  // A quad with corners in order lower-left, lower-right, upper-right, upper-left
  // and uv = (u0, v0, u1, v1) held in the Rect's x, y, width, height: (u0, v0) is
  // the top-left texel corner and (u1, v1) the bottom-right one, v down, so
  // {0, 0, 1, 1} is the whole image.
  void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color);
};

// Draws nothing; textures only remember their size. For pure-logic tests.
std::unique_ptr<Renderer> CreateNullRenderer();
// Draws into a memory surface, for headless runs and screenshots.
std::unique_ptr<Renderer> CreateOffscreenRenderer(RendererSize size);

}  // namespace platform
