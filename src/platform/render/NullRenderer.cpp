/*
 * Supplies textures that hold a size but no pixels, and answers requests to save a frame with a
 * warning and false.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace platform {
namespace {

// The Texture base still gives each one its own serial, so recorded draw lists can tell two
// textures of equal size apart.
class NullTexture : public Texture {
 public:
  NullTexture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
  return std::make_unique<NullRenderer>();
}

TextureRef NullRenderer::CreateTexture(const PixelImage& image) {
  if (image.Empty()) {
    Log::Warning("render: texture from an empty image ({}x{}) refused", image.width, image.height);
    return nullptr;
  }
  return std::make_shared<NullTexture>(image.width, image.height);
}

bool NullRenderer::SavePng(const std::filesystem::path& path) {
  Log::Warning("render: the null backend has no frame to write to {}", path.string());
  return false;
}

}  // namespace platform
