/*
 * Turns a PixelImage into an SDL texture whose lifetime is tied to the shared SdlRendererLife
 * token. Create checks the token and the image, uploads the pixels by one of two routes depending
 * on the access asked, then sets blending and filtering alike for both. The destructor consults
 * the same token, so the backend must null its renderer pointer when it destroys the renderer.
 */
#include "platform/render/SdlTexture.h"

#include "platform/core/Log.h"
#include "platform/render/SdlSurface.h"

namespace platform {

namespace {

// Made with the image's own format, so that its pixels can be read back as RGBA.
SDL_Texture* CreateStreaming(SDL_Renderer* renderer, const PixelImage& image) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
  // A texture whose upload fails is destroyed here, since no SdlTexture owns it yet.
  if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

std::shared_ptr<SdlTexture> SdlTexture::Create(const std::shared_ptr<SdlRendererLife>& life, const PixelImage& image,
                                               SDL_TextureAccess access) {
  if (!life || life->renderer == nullptr) return nullptr;
  // The streaming route does not draw from this surface, but still relies on Borrow having checked
  // the buffer size.
  SurfacePtr surface = SdlSurface::Borrow(image);  // the texture makes its own copy
  if (!surface) {
    Log::Warning("render: texture from an empty image ({}x{}) refused", image.width, image.height);
    return nullptr;
  }
  SDL_Texture* texture = access == SDL_TEXTUREACCESS_STREAMING
                             ? CreateStreaming(life->renderer, image)
                             : SDL_CreateTextureFromSurface(life->renderer, surface.get());
  if (texture == nullptr) {
    Log::Error("render: cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  // SDL creates streaming textures with blending off, which would ignore their alpha.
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
