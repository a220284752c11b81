// SdlTexture: a texture of an SDL renderer. Internal to the SDL backends.
//
// SDL frees every texture with its renderer, so a texture that outlives the
// backend must not free it again: it holds the backend's shared liveness token
// and only calls SDL_DestroyTexture while the renderer still exists.
//
// A streaming texture (the offscreen renderer's) also lends its pixels for
// reading, with SDL_LockTexture.
//
//   auto texture = platform::SdlTexture::Create(life, image);
#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <memory>

namespace platform {

// Shared by a backend and its textures; `renderer` is null once the backend is gone.
struct SdlRendererLife {
  SDL_Renderer* renderer = nullptr;
};

class SdlTexture : public Texture {
 public:
  static std::shared_ptr<SdlTexture> Create(const std::shared_ptr<SdlRendererLife>& life, const PixelImage& image,
                                            SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC);
  SdlTexture(std::shared_ptr<SdlRendererLife> life, SDL_Texture* texture, int width, int height);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  SDL_Texture* Native() const { return texture_; }

 private:
  std::shared_ptr<SdlRendererLife> life_;
  SDL_Texture* texture_;
  int width_;
  int height_;
};

}  // namespace platform
