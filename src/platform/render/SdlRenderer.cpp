#include "platform/render/SdlRenderer.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform {
namespace {

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdlColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Canvas rectangle to whole output pixels (top-left origin, y down).
SDL_Rect ToPixelRect(const Viewport& vp, const Rect& canvasRect) {
  Vec2 topLeft = vp.CanvasToPixel({canvasRect.x, canvasRect.YMax()});
  Vec2 bottomRight = vp.CanvasToPixel({canvasRect.XMax(), canvasRect.y});
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : life_(std::make_shared<SdlRendererLife>()) {
  life_->renderer = renderer;
}

SdlRenderer::~SdlRenderer() {
  DestroyRenderer();
}

void SdlRenderer::DestroyRenderer() {
  if (life_->renderer == nullptr) return;
  SDL_DestroyRenderer(life_->renderer);
  life_->renderer = nullptr;
}

void SdlRenderer::SetCanvasSize(Vec2 canvas) {
  if (canvas.x <= 0 || canvas.y <= 0) {
    Log::Warning("render: canvas size {}x{} ignored", canvas.x, canvas.y);
    return;
  }
  canvas_ = canvas;
}

RendererSize SdlRenderer::OutputSize() const {
  RendererSize size{0, 0};
  if (Native() != nullptr) SDL_GetRendererOutputSize(Native(), &size.width, &size.height);
  return size;
}

TextureRef SdlRenderer::CreateTexture(const PixelImage& image) {
  return SdlTexture::Create(life_, image);
}

void SdlRenderer::BeginFrame(Color clear) {
  SDL_Renderer* renderer = Native();
  if (renderer == nullptr) return;
  viewport_ = GetViewport();
  clip_.reset();
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_Rect area = ToPixelRect(viewport_, {0, 0, canvas_.x, canvas_.y});
  SDL_RenderFillRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  ApplyClip();
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
  clip_ = clip;
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  if (Native() == nullptr) return;
  Rect canvasArea{0, 0, canvas_.x, canvas_.y};
  Rect area = clip_ ? Rect::Intersect(*clip_, canvasArea) : canvasArea;
  SDL_Rect pixels = ToPixelRect(viewport_, area);
  if (pixels.w == 0 || pixels.h == 0) {
    // SDL treats an empty clip rectangle as "no clip"; a clip that hides all
    // must still hide all, so it becomes one pixel outside the output.
    pixels = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(Native(), &pixels);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (Native() == nullptr || vertices.empty()) return;
  SDL_Texture* native = nullptr;
  if (texture != nullptr) {
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
    if (sdlTexture == nullptr) {
      Log::Warning("render: a texture of another backend was drawn; skipped");
      return;
    }
    native = sdlTexture->Native();
  }
  scratch_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = viewport_.CanvasToPixel(v.position);
    scratch_[i] = {{p.x, p.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}};
  }
  if (SDL_RenderGeometry(Native(), native, scratch_.data(), static_cast<int>(scratch_.size()),
                         indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0) {
    Log::Warning("render: triangles not drawn: {}", SDL_GetError());
  }
}

}  // namespace platform
