/*
 * Opens a desktop window with an SDL renderer and puts a recording stage in front of the base
 * class's drawing. Between BeginFrame and EndFrame, clip and triangle calls collect in a list;
 * EndFrame compares it with the list kept from the last present, and replays and presents only if
 * something differs. Reading pixels mid-frame forces the replay early, and the rest of that frame
 * then draws directly.
 */
#include "platform/render/WindowRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/SdlSurface.h"


namespace platform {
namespace {

SDL_Renderer* OpenRenderer(SDL_Window* window, bool& accelerated) {
  // SDL reads this hint when a texture is created, so it has to be set before any texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  accelerated = renderer != nullptr;
  if (renderer != nullptr) return renderer;
  // Logged before the second attempt, while SDL_GetError still describes the accelerated failure.
  Log::Info("render: no accelerated renderer ({}); drawing in software", SDL_GetError());
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<WindowRenderer> CreateWindowRenderer(const std::string& title, RendererSize initialSize) {
  return WindowRenderer::Create(title, initialSize);
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, RendererSize initialSize) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("render: no display: {}", SDL_GetError());
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, initialSize.width,
                       initialSize.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    Log::Error("render: cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  bool accelerated = false;
  SDL_Renderer* renderer = OpenRenderer(window, accelerated);
  if (renderer == nullptr) {
    // Each failure path logs first, since the cleanup calls could replace SDL's error text, then
    // undoes the earlier steps in reverse order.
    Log::Error("render: cannot create a renderer for the window: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, accelerated));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated)
    : SdlRenderer(renderer), window_(window), accelerated_(accelerated) {}

WindowRenderer::~WindowRenderer() {
  // The base destructor runs only after this body, too late for a renderer that must go before its
  // window and the video subsystem.
  DestroyRenderer();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::BeginFrame(Color clear) {
  recording_.Clear();
  recording_.Begin(clear, OutputSize());
  inFrame_ = true;
  submitted_ = false;
}

void WindowRenderer::SetClip(std::optional<Rect> clip) {
  if (inFrame_ && !submitted_) {
    recording_.Clip(clip);
  } else {
    SdlRenderer::SetClip(clip);
  }
}

void WindowRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
  if (inFrame_ && !submitted_) {
    recording_.Triangles(texture, vertices, indices);
  } else {
    SdlRenderer::DrawTriangles(texture, vertices, indices);
  }
}

// The qualified calls in Direct bypass virtual dispatch. Plain calls would land in this class's
// overrides, where BeginFrame clears the very list being replayed and submitted_ is still false,
// so drawing would be recorded again.
void WindowRenderer::Submit() {
  // Straight to the SDL drawing, past this class's recording.
  struct Direct {
    SdlRenderer& to;
    void BeginFrame(Color clear) { to.SdlRenderer::BeginFrame(clear); }
    void SetClip(std::optional<Rect> clip) { to.SdlRenderer::SetClip(clip); }
    void DrawTriangles(const Texture* t, std::span<const Vertex> v, std::span<const int> i) {
      to.SdlRenderer::DrawTriangles(t, v, i);
    }
  } direct{*this};
  recording_.Replay(direct);
  submitted_ = true;
}

// A frame already submitted is presented without comparison, because the back buffer has been
// drawn over. The swap keeps this frame's list for the next comparison and leaves the older one to
// be cleared by BeginFrame.
void WindowRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  if (!submitted_ && shownValid_ && recording_ == shown_) return;  // the window already shows it
  if (!submitted_) Submit();
  if (Native() != nullptr) SDL_RenderPresent(Native());
  ++presented_;
  std::swap(recording_, shown_);
  shownValid_ = true;
}

bool WindowRenderer::SavePng(const std::filesystem::path& path) {
  PixelImage image = ReadPixels();
  std::string error;
  if (!PngFile::Write({image.rgba.data(), image.width, image.height, image.width * 4u}, path, &error)) {
    Log::Error("render: cannot write {}: {}", path.string(), error);
    return false;
  }
  return true;
}

PixelImage WindowRenderer::ReadPixels() {
  if (inFrame_ && !submitted_) Submit();
  RendererSize size = OutputSize();
  PixelImage image;
  image.width = size.width;
  image.height = size.height;
  // Four bytes a pixel, rows unpadded: 540 by 960 takes 2,073,600 bytes. The cast makes the whole
  // product size_t, so it cannot overflow int.
  image.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
  if (SDL_RenderReadPixels(Native(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.width * 4) !=
      0) {
    Log::Error("render: cannot read the window's pixels: {}", SDL_GetError());
    return {};
  }
  return image;
}

RendererSize WindowRenderer::WindowSize() const {
  RendererSize size{0, 0};
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

// With 540 window points across 1080 drawable pixels the ratio is 0.5, so an offset of 20 becomes
// 10 and a scale of 2 becomes 1. A zero width returns the viewport unconverted, which also avoids
// dividing by zero.
Viewport WindowRenderer::WindowViewport() const {
  Viewport vp = GetViewport();
  RendererSize pixels = OutputSize(), points = WindowSize();
  if (pixels.width <= 0 || points.width <= 0) return vp;
  // High-DPI: drawable pixels per window point, the same on both axes.
  float ratio = static_cast<float>(points.width) / static_cast<float>(pixels.width);
  vp.offset *= ratio;
  vp.scale *= ratio;
  return vp;
}

}  // namespace platform
