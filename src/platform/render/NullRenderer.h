// NullRenderer: a backend that draws nothing. Textures remember their size,
// the canvas mapping works as in the real backends, and frames are counted so
// that logic tests can check that drawing happened. Create it with
// CreateNullRenderer (Renderer.h).
//
//   auto renderer = platform::CreateNullRenderer();
//   auto texture = renderer->CreateTexture(image);   // texture->Width() == image.width
#pragma once

#include "platform/render/Renderer.h"

namespace platform {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(RendererSize output = {1080, 1920}) : output_(output) {}

  void SetCanvasSize(Vec2 canvas) override { canvas_ = canvas; }
  Vec2 CanvasSize() const override { return canvas_; }
  RendererSize OutputSize() const override { return output_; }

  TextureRef CreateTexture(const PixelImage& image) override;

  void BeginFrame(Color) override {}
  void SetClip(std::optional<Rect>) override {}
  void DrawTriangles(const Texture*, std::span<const Vertex>, std::span<const int> indices) override {
    triangles_ += static_cast<int>(indices.size() / 3);
  }
  void EndFrame() override { ++frames_; }

  bool SavePng(const std::filesystem::path& path) override;
  PixelImage ReadPixels() override { return {}; }

  int Frames() const { return frames_; }
  int Triangles() const { return triangles_; }

 private:
  Vec2 canvas_{1080, 1920};
  RendererSize output_;
  int frames_ = 0;
  int triangles_ = 0;
};

}  // namespace platform
