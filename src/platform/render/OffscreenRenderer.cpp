#include "platform/render/OffscreenRenderer.h"

#include "platform/core/Log.h"

#include "platform/render/LinearStretch.h"
#include "platform/render/PngFile.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A scaled copy that lies inside the output is clipped the way SDL's scaled
// blit clips it: the source rectangle shrinks by the clipped share of the
// target and both are rounded to whole pixels, which moves the sampling a
// little. Kept as it is, so that the pixels stay SDL's. False when nothing
// is left to draw.
bool ClipInside(SDL_Rect& source, SDL_Rect& target, const SDL_Rect& clip, int textureWidth, int textureHeight) {
  const double scaleX = static_cast<double>(target.w) / source.w, scaleY = static_cast<double>(target.h) / source.h;
  double sx0 = source.x, sy0 = source.y, sx1 = source.x + source.w, sy1 = source.y + source.h;
  double dx0 = target.x - clip.x, dy0 = target.y - clip.y;
  double dx1 = dx0 + target.w, dy1 = dy0 + target.h;
  if (dx0 < 0) {
    sx0 -= dx0 / scaleX;
    dx0 = 0;
  }
  if (dx1 > clip.w) {
    sx1 -= (dx1 - clip.w) / scaleX;
    dx1 = clip.w;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scaleY;
    dy0 = 0;
  }
  if (dy1 > clip.h) {
    sy1 -= (dy1 - clip.h) / scaleY;
    dy1 = clip.h;
  }
  dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
  SDL_Rect finalSource{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                       static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
  SDL_Rect finalTarget{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                       static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
  const SDL_Rect bounds{0, 0, textureWidth, textureHeight};
  SDL_IntersectRect(&bounds, &finalSource, &finalSource);
  if (!SDL_IntersectRect(&clip, &finalTarget, &finalTarget)) return false;
  if (finalSource.w <= 0 || finalSource.h <= 0) return false;
  source = finalSource;
  target = finalTarget;
  return true;
}

}  // namespace

std::unique_ptr<Renderer> CreateOffscreenRenderer(RendererSize size) {
  return OffscreenRenderer::Create(size);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(RendererSize size) {
  if (size.width <= 0 || size.height <= 0) {
    Log::Error("render: offscreen size {}x{} refused", size.width, size.height);
    return nullptr;
  }
  SurfacePtr surface = SdlSurface::CreateRgba(size.width, size.height);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (renderer == nullptr) {
    Log::Error("render: cannot create the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  // The constructor is private, which puts it out of reach of std::make_unique.
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(surface), renderer));
}

OffscreenRenderer::OffscreenRenderer(SurfacePtr surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), surface_(std::move(surface)) {}

// The renderer draws into the surface, so it must go first.
OffscreenRenderer::~OffscreenRenderer() {
  // Waiting for the base destructor would be too late: surface_ is a member of this class and is
  // freed before the base is destroyed.
  DestroyRenderer();
}

TextureRef OffscreenRenderer::CreateTexture(const PixelImage& image) {
  // Streaming, so that a scaled copy can read the texture's pixels.
  return SdlTexture::Create(Life(), image, SDL_TEXTUREACCESS_STREAMING);
}

void OffscreenRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices) {
  if (texture == nullptr && FillOpaqueRectangle(vertices, indices)) return;
  SdlRenderer::DrawTriangles(texture, vertices, indices);
}

bool OffscreenRenderer::FillOpaqueRectangle(std::span<const Vertex> vertices, std::span<const int> indices) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (Native() == nullptr || vertices.size() != 4 || indices.size() != 6 ||
      !std::equal(indices.begin(), indices.end(), std::begin(kQuad)))
    return false;
  auto byte = [](float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f)); };
  const Color colour = vertices[0].color;
  if (byte(colour.a) != 255) return false;
  // SDL's software triangles take their corners at whole pixels, cut toward zero.
  const Viewport viewport = GetViewport();
  int xs[4], ys[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!(vertices[i].color == colour)) return false;
    const Vec2 p = viewport.CanvasToPixel(vertices[i].position);
    xs[i] = static_cast<int>(p.x), ys[i] = static_cast<int>(p.y);
  }
  // The corners in DrawQuad's order: a box, its lower edge first (y down in pixels).
  if (xs[0] != xs[3] || xs[1] != xs[2] || ys[0] != ys[1] || ys[2] != ys[3]) return false;
  const int x0 = std::min(xs[0], xs[1]), x1 = std::max(xs[0], xs[1]);
  const int y0 = std::min(ys[0], ys[2]), y1 = std::max(ys[0], ys[2]);
  if (x1 <= x0 || y1 <= y0) return true;  // SDL draws nothing for a flat box either
  SDL_SetRenderDrawColor(Native(), byte(colour.r), byte(colour.g), byte(colour.b), 255);
  const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RenderFillRect(Native(), &area) != 0) Log::Warning("render: rectangle not filled: {}", SDL_GetError());
  return true;
}

int OffscreenRenderer::CopyQuad(SDL_Texture* texture, const SdlPixelQuad& quad) {
  if (quad.flip != SDL_FLIP_NONE) return SdlRenderer::CopyQuad(texture, quad);
  int width = 0, height = 0, access = 0;
  if (SDL_QueryTexture(texture, nullptr, &access, &width, &height) != 0) return -1;
  // What SDL's copy does first: the source within the texture, a target off
  // the output skipped.
  SDL_Rect source = quad.src;
  const SDL_Rect bounds{0, 0, width, height};
  if (!SDL_IntersectRect(&source, &bounds, &source)) return 0;
  const SDL_Rect target{static_cast<int>(quad.dst.x), static_cast<int>(quad.dst.y), static_cast<int>(quad.dst.w),
                        static_cast<int>(quad.dst.h)};
  const SDL_Rect output{0, 0, surface_->w, surface_->h};
  if (!SDL_HasIntersection(&target, &output)) return 0;
  // Copies at the picture's own size blit straight onto the surface already.
  if (access != SDL_TEXTUREACCESS_STREAMING || (source.w == target.w && source.h == target.h))
    return SdlRenderer::CopyQuad(texture, quad);
  return CopyScaled(texture, source, target, quad.color);
}

int OffscreenRenderer::CopyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                                  SDL_Color color) {
  // Whatever SDL still holds is drawn first, and the surface's own clip is
  // what the renderer last set.
  SDL_RenderFlush(Native());
  SDL_Rect clip{0, 0, 0, 0};
  const SDL_Rect output{0, 0, surface_->w, surface_->h};
  if (!SDL_IntersectRect(&ClipPixels(), &output, &clip)) return 0;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);

  // The part of the scaled picture to compute, and where it goes.
  SDL_Rect from = source, placed{0, 0, 0, 0};
  int scaledWidth = target.w, scaledHeight = target.h;
  StretchWindow window;
  const bool inside = target.x >= 0 && target.y >= 0 && target.x + target.w <= output.w &&
                      target.y + target.h <= output.h;
  if (inside) {
    SDL_Rect to = target;
    if (!ClipInside(from, to, clip, width, height)) return 0;
    scaledWidth = to.w, scaledHeight = to.h;
    window = {0, 0, to.w, to.h};
    placed = to;
  } else {
    // Scaled whole and then clipped: only the visible part is computed.
    if (!SDL_IntersectRect(&target, &clip, &placed)) return 0;
    window = {placed.x - target.x, placed.y - target.y, placed.w, placed.h};
  }

  // A band of rows at a time, so that the scratch stays small however large
  // the part shown; each band is blended at once.
  const int bandRows = std::clamp(kScratchBytes / (window.width * 4), 1, window.height);
  SDL_Surface* scratch = Scratch(window.width, bandRows);
  if (scratch == nullptr) return -1;
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return -1;
  const StretchSource pixels{static_cast<const uint8_t*>(texels) + static_cast<size_t>(from.y) * pitch + from.x * 4,
                             static_cast<size_t>(pitch), from.w, from.h};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetSurfaceColorMod(scratch, color.r, color.g, color.b);
  SDL_SetSurfaceAlphaMod(scratch, color.a);
  SDL_SetSurfaceBlendMode(scratch, blend);
  SDL_Rect kept{0, 0, 0, 0};
  SDL_GetClipRect(surface_.get(), &kept);
  SDL_SetClipRect(surface_.get(), &clip);
  int blitted = 0;
  for (int row = 0; row < window.height && blitted == 0; row += bandRows) {
    const StretchWindow band{window.x, window.y + row, window.width, std::min(bandRows, window.height - row)};
    LinearStretch(pixels, scaledWidth, scaledHeight, band, static_cast<uint8_t*>(scratch->pixels),
                  static_cast<size_t>(scratch->pitch));
    SDL_Rect part{0, 0, band.width, band.height}, to{placed.x, placed.y + row, band.width, band.height};
    blitted = SDL_BlitSurface(scratch, &part, surface_.get(), &to);
  }
  SDL_SetClipRect(surface_.get(), &kept);
  SDL_UnlockTexture(texture);
  return blitted;
}

SDL_Surface* OffscreenRenderer::Scratch(int width, int height) {
  if (scratch_ && scratch_->w >= width && scratch_->h >= height) return scratch_.get();
  if (scratch_) width = std::max(width, scratch_->w), height = std::max(height, scratch_->h);
  scratch_.reset();
  scratchPixels_.reset(new uint8_t[static_cast<size_t>(width) * height * 4]);
  scratch_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scratchPixels_.get(), width, height, 32, width * 4,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!scratch_) Log::Error("render: cannot make a {}x{} scratch surface: {}", width, height, SDL_GetError());
  return scratch_.get();
}

void OffscreenRenderer::EndFrame() {
  if (Native() != nullptr) SDL_RenderFlush(Native());
  // Kept for the frame only: headless runs draw a frame now and then, for a
  // screenshot.
  scratch_.reset();
  scratchPixels_.reset();
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) {
  // The surface is RGBA already (SdlSurface::CreateRgba): its rows go out as they are.
  const SDL_Surface& surface = *surface_;
  std::string error;
  if (!PngFile::Write({static_cast<const uint8_t*>(surface.pixels), surface.w, surface.h,
                       static_cast<size_t>(surface.pitch)},
                      path, &error)) {
    Log::Error("render: cannot write {}: {}", path.string(), error);
    return false;
  }
  return true;
}

PixelImage OffscreenRenderer::ReadPixels() {
  return SdlSurface::ToImage(surface_.get());
}

}  // namespace platform
