// DrawContext: what a Graphic draws through. It applies the alpha inherited
// from canvas groups to every vertex colour and sets the renderer's clip to
// the intersection of the enclosing masks before each draw.
//
//   void MyGraphic::Draw(platform::DrawContext& context) {
//     platform::Vec2 corners[4];
//     Transform().GetWorldCorners(corners);
//     context.DrawQuad(texture.get(), corners, {0, 0, 1, 1}, color);   // alpha applied
//   }
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <span>
#include <vector>

namespace platform {

class DrawContext {
 public:
  explicit DrawContext(Renderer& renderer) : renderer_(renderer) {}

  Renderer& GetRenderer() { return renderer_; }
  // Alpha of the enclosing canvas groups, already multiplied in by the draws.
  float Alpha() const { return alpha_; }
  // The current clip in canvas units; nullopt when nothing clips.
  const std::optional<Rect>& Clip() const { return clip_; }
  // colour with the inherited alpha applied.
  Color Tint(Color color) const { return color.WithAlpha(color.a * alpha_); }

  // Corners lower-left, lower-right, upper-right, upper-left; uv = (u0, v0, u1, v1), v down.
  void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color color);
  // Vertex colours are tinted by the inherited alpha.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  int DrawCount() const { return draws_; }

 private:
  friend class SceneRenderer;
  void ApplyClip();

  Renderer& renderer_;
  float alpha_ = 1;
  std::optional<Rect> clip_;
  std::optional<Rect> appliedClip_;
  bool clipApplied_ = false;
  int draws_ = 0;
  std::vector<Vertex> scratch_;
};

}  // namespace platform
