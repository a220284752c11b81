#include "platform/render/SdlRenderer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Uint8 ToByte(float channel) {
  // Clamping comes first because a value outside 0..1 would wrap in a byte. 0.5 gives 127.5, which
  // rounds to 128.
  return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdlColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Canvas rectangle to whole output pixels (top-left origin, y down).
SDL_Rect ToPixelRect(const Viewport& vp, const Rect& canvasRect) {
  // Canvas y points up, so YMax is the top pixel edge. Edges are rounded instead of sizes, so
  // neighbours meet without a gap: edges 10.4 and 20.6 become 10 and 21, and a rectangle starting
  // at 20.6 also starts at 21.
  Vec2 topLeft = vp.CanvasToPixel({canvasRect.x, canvasRect.YMax()});
  Vec2 bottomRight = vp.CanvasToPixel({canvasRect.XMax(), canvasRect.y});
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// SDL's software renderer maps each triangle of a quad on its own, which
// leaves a visible diagonal seam across large pictures, so quads that are
// textured, evenly coloured and axis-aligned are copied whole.
using PixelQuad = SdlPixelQuad;

// One tolerance serves both pixel positions and texture coordinates, where it means a hundredth of
// the texture's side.
bool Near(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

bool AsPixelQuad(std::span<const SDL_Vertex> v, std::span<const int> indices, SDL_Texture* texture,
                 PixelQuad& out) {
  if (texture == nullptr || v.size() != 4 || indices.size() != 6) return false;
  const SDL_Vertex* topLeft = &v[0];
  const SDL_Vertex* bottomRight = &v[0];
  for (const SDL_Vertex& p : v) {
    if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
        p.color.a != v[0].color.a)
      return false;
    if (p.position.x + p.position.y < topLeft->position.x + topLeft->position.y) topLeft = &p;
    if (p.position.x + p.position.y > bottomRight->position.x + bottomRight->position.y) bottomRight = &p;
  }
  const float x0 = topLeft->position.x, y0 = topLeft->position.y;
  const float x1 = bottomRight->position.x, y1 = bottomRight->position.y;
  if (x1 - x0 < 1 || y1 - y0 < 1) return false;
  // Every corner sits on the box, and shares its u with its column and its v with its row.
  for (const SDL_Vertex& p : v) {
    bool left = Near(p.position.x, x0), top = Near(p.position.y, y0);
    if (!left && !Near(p.position.x, x1)) return false;
    if (!top && !Near(p.position.y, y1)) return false;
    if (!Near(p.tex_coord.x, left ? topLeft->tex_coord.x : bottomRight->tex_coord.x)) return false;
    if (!Near(p.tex_coord.y, top ? topLeft->tex_coord.y : bottomRight->tex_coord.y)) return false;
  }
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  const float u0 = topLeft->tex_coord.x, v0 = topLeft->tex_coord.y;
  const float u1 = bottomRight->tex_coord.x, v1 = bottomRight->tex_coord.y;
  const float su = std::min(u0, u1) * width, sv = std::min(v0, v1) * height;
  out.src = {static_cast<int>(std::lround(su)), static_cast<int>(std::lround(sv)),
             static_cast<int>(std::lround(std::fabs(u1 - u0) * width)),
             static_cast<int>(std::lround(std::fabs(v1 - v0) * height))};
  if (out.src.w <= 0 || out.src.h <= 0) return false;
  // Whole pixels, edge by edge: the software renderer truncates a copy's
  // position and size apart, which could open a gap between neighbours.
  const float left = std::round(x0), top = std::round(y0);
  out.dst = {left, top, std::round(x1) - left, std::round(y1) - top};
  if (out.dst.w < 1 || out.dst.h < 1) return false;
  out.flip =
      static_cast<SDL_RendererFlip>((u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (v0 > v1 ? SDL_FLIP_VERTICAL : 0));
  out.color = v[0].color;
  return true;
}

// A mesh made only of such quads, each its own four vertices in the order of
// Renderer::DrawQuad (a sliced picture's nine cells, say), as whole copies,
// which the software renderer blits many times faster than it maps triangles.
// False, with `out` unspecified, when any part of the mesh is not one.
bool AsPixelQuads(std::span<const SDL_Vertex> v, std::span<const int> indices, SDL_Texture* texture,
                  std::vector<PixelQuad>& out) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  out.clear();
  if (texture == nullptr || indices.empty() || indices.size() % 6 != 0) return false;
  for (size_t first = 0; first < indices.size(); first += 6) {
    const int base = indices[first];
    if (base < 0 || static_cast<size_t>(base) + 4 > v.size()) return false;
    for (int i = 0; i < 6; ++i)
      if (indices[first + i] != base + kQuad[i]) return false;
    if (!AsPixelQuad(v.subspan(static_cast<size_t>(base), 4), kQuad, texture, out.emplace_back())) return false;
  }
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : life_(std::make_shared<SdlRendererLife>()) {
  life_->renderer = renderer;
}

SdlRenderer::~SdlRenderer() {
  DestroyRenderer();
}

// Nulling the pointer tells every texture holding the token that the renderer is gone, and makes a
// second call, such as the destructor's, do nothing.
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
  // viewport_ keeps the old mapping until the next BeginFrame.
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
  // Taken once, so that all clips and draws of the frame share one mapping even if the output size
  // changes meanwhile.
  viewport_ = GetViewport();
  clip_.reset();
  // A clip left from the previous frame would cut the canvas fill below.
  SDL_RenderSetClipRect(renderer, nullptr);
  // Without blending, a clear colour with alpha below 1 is written as it is instead of being mixed
  // with the black.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_Rect area = ToPixelRect(viewport_, {0, 0, canvas_.x, canvas_.y});
  SDL_RenderFillRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // clip_ is empty here, so this limits drawing to the canvas and protects the bars.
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
  clipPixels_ = pixels;
  SDL_RenderSetClipRect(Native(), &pixels);
}

int SdlRenderer::CopyQuad(SDL_Texture* texture, const SdlPixelQuad& quad) {
  // The plain copy blits straight onto the target; the software renderer's
  // "Ex" copy goes through temporary surfaces, so it is kept for flips.
  return quad.flip == SDL_FLIP_NONE
             ? SDL_RenderCopyF(Native(), texture, &quad.src, &quad.dst)
             : SDL_RenderCopyExF(Native(), texture, &quad.src, &quad.dst, 0.0, nullptr, quad.flip);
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
  if (AsPixelQuads(scratch_, indices, native, quads_)) {
    for (const PixelQuad& quad : quads_) {
      SDL_SetTextureColorMod(native, quad.color.r, quad.color.g, quad.color.b);
      SDL_SetTextureAlphaMod(native, quad.color.a);
      if (CopyQuad(native, quad) != 0) Log::Warning("render: picture not drawn: {}", SDL_GetError());
    }
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    return;
  }
  if (SDL_RenderGeometry(Native(), native, scratch_.data(), static_cast<int>(scratch_.size()),
                         indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0) {
    Log::Warning("render: triangles not drawn: {}", SDL_GetError());
  }
}

}  // namespace platform
