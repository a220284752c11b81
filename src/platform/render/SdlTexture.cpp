#include "platform/render/SdlTexture.h"

#include "platform/core/Log.h"
#include "platform/render/SdlSurface.h"

namespace platform {

std::shared_ptr<SdlTexture> SdlTexture::Create(const std::shared_ptr<SdlRendererLife>& life,
                                               const PixelImage& image) {
  if (!life || life->renderer == nullptr) return nullptr;
  SurfacePtr surface = SdlSurface::Borrow(image);  // the texture makes its own copy
  if (!surface) {
    Log::Warning("render: texture from an empty image ({}x{}) refused", image.width, image.height);
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(life->renderer, surface.get());
  if (texture == nullptr) {
    Log::Error("render: cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(life, texture, image.width, image.height);
}

SdlTexture::SdlTexture(std::shared_ptr<SdlRendererLife> life, SDL_Texture* texture, int width, int height)
    : life_(std::move(life)), texture_(texture), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
  if (life_->renderer != nullptr) SDL_DestroyTexture(texture_);
}

}  // namespace platform
