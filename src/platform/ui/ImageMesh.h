// ImageMesh: the triangles of an image in its node's own space, for each way
// an image can be drawn: a plain quad, a 9-slice, a linear fill and a radial
// fill. Pure geometry, so fills and slices can be checked without drawing.
//
// uv rectangles follow Renderer::DrawQuad: (u0, v0, u1, v1) in the Rect's x,
// y, width, height, (u0, v0) being the picture's top-left in the texture, v down.
//
//   platform::ImageMesh mesh;
//   mesh.Radial360(rect, uv, platform::FillOrigin::Top, /*clockwise=*/true, 0.7f, color);
//   context.DrawTriangles(texture, mesh.vertices, mesh.indices);
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace platform {

// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top,
// Radial360 any of the four (the side the sweep begins at).
enum class FillOrigin { Bottom, Right, Top, Left };

struct ImageMesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void Quad(const Rect& rect, const Rect& uv, Color color);
  // `border` in canvas units (left, bottom, right, top); `uvBorder` the same
  // borders as fractions of the texture. Borders larger than the rect shrink
  // in proportion so that the corners never overlap.
  void Sliced(const Rect& rect, const Rect& uv, SpriteBorder border, SpriteBorder uvBorder, Color color);
  // The part of the rect from `origin` covering `amount` (0..1) of its width or height.
  void Linear(const Rect& rect, const Rect& uv, bool horizontal, FillOrigin origin, float amount,
              Color color);
  // A pie swept from the middle of the `origin` side by amount * 360 degrees.
  void Radial360(const Rect& rect, const Rect& uv, FillOrigin origin, bool clockwise, float amount,
                 Color color);

  // Sum of the triangle areas, for checks.
  float Area() const;

 private:
  void AddVertex(const Rect& rect, const Rect& uv, Vec2 p, Color color);
};

}  // namespace platform
