// WindowRenderer: the SDL backend that draws in a desktop window.
//
// The window is portrait and resizable and asks for high-DPI drawing; frames
// fill the drawable (pixel) size, so the canvas mapping is in drawable pixels.
// Mouse and touch events arrive in window coordinates, which differ from
// drawable pixels on high-DPI screens: use WindowToCanvas for them. The
// renderer is accelerated with vsync when the system offers it, software
// otherwise. Events are polled by the caller (input), not here.
//
// A frame is recorded between BeginFrame and EndFrame and sent to SDL only
// when it differs from the frame on screen (see DrawList.h): when nothing
// changed, EndFrame presents nothing and the window keeps showing the last
// frame. Invalidate forces the next frame out (the window was uncovered or
// resized). ReadPixels sends a recorded frame at once, so screenshots still
// see what is being drawn.
//
//   auto window = platform::CreateWindowRenderer("侦探", {540, 960});
//   if (!window) return 1;                         // no display: logged
//   window->BeginFrame(platform::Color::Black());
//   ...
//   window->EndFrame();                            // presents
//   platform::Vec2 p = window->WindowToCanvas({event.button.x, event.button.y});
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

class WindowRenderer : public SdlRenderer {
 public:
  // Null (and a log line) when there is no display or no renderer.
  static std::unique_ptr<WindowRenderer> Create(const std::string& title, RendererSize initialSize);
  ~WindowRenderer() override;

  void BeginFrame(Color clear) override;
  void SetClip(std::optional<Rect> clip) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void EndFrame() override;
  void Invalidate() { shownValid_ = false; }
  // Frames presented since the window opened (unchanged frames are not).
  int64_t PresentedFrames() const { return presented_; }
  bool SavePng(const std::filesystem::path& path) override;
  // The back buffer as it is now: call it between drawing and EndFrame for a
  // reliable picture (after presenting, drivers may leave anything there).
  PixelImage ReadPixels() override;

  SDL_Window* Window() const { return window_; }
  // Window size in window coordinates (what mouse events use).
  RendererSize WindowSize() const;
  // The canvas mapping in window coordinates instead of drawable pixels.
  Viewport WindowViewport() const;
  Vec2 WindowToCanvas(Vec2 windowPoint) const { return WindowViewport().PixelToCanvas(windowPoint); }
  bool IsAccelerated() const { return accelerated_; }

 private:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated);
  // Sends the recorded frame to SDL (not yet presented).
  void Submit();

  SDL_Window* window_;
  bool accelerated_;
  DrawList recording_;   // the frame being drawn
  DrawList shown_;       // the frame last presented
  bool inFrame_ = false;
  bool submitted_ = false;  // the recording already went to SDL (ReadPixels)
  bool shownValid_ = false;
  int64_t presented_ = 0;
};

std::unique_ptr<WindowRenderer> CreateWindowRenderer(const std::string& title, RendererSize initialSize);

}  // namespace platform
