// SceneObject: one clip-art object placed in a generated picture, with what
// the renderer needs (box, mirror, hue, shade) and how it rests (floor, shelf, wall).
//
//   assetgen::SceneObject cup{item, {400, 300, 60, 45}, assetgen::Support::Shelf};
//   assetgen::Box print = cup.Footprint();   // every pixel it can touch, shadow included
#pragma once

#include <algorithm>

#include "ArtCatalog.h"

namespace assetgen {

// A rectangle in picture pixels, top-left origin, y down.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  float Area() const { return w * h; }
  Box Union(const Box& o) const {
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(Right(), o.Right()) - x0, std::max(Bottom(), o.Bottom()) - y0};
  }
  Box Expanded(float d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
  float OverlapArea(const Box& o) const {
    float ox = std::min(Right(), o.Right()) - std::max(x, o.x);
    float oy = std::min(Bottom(), o.Bottom()) - std::max(y, o.y);
    return ox > 0 && oy > 0 ? ox * oy : 0.f;
  }
  bool Overlaps(const Box& o) const { return OverlapArea(o) > 0; }
  bool Inside(float width, float height, float margin) const {
    return x >= margin && y >= margin && Right() <= width - margin && Bottom() <= height - margin;
  }
};

enum class Support { Floor, Shelf, Wall };

struct SceneObject {
  ArtItem art;
  Box box;
  Support support = Support::Floor;
  bool mirror = false;
  float hue = 0;        // degrees of hue rotation; 0 keeps the art's colours
  float partHue = 0;    // degrees of hue rotation of one part only (the colours near partOf)
  float partOf = 0;     // the hue, in degrees, of the part partHue turns
  float shade = 1;      // lightness: < 1 darker, > 1 lighter
  int supporter = -1;   // index of the object it stands on, or -1
  int surface = -1;     // index of the backdrop's shelf it stands on (BackdropInfo::shelves), or -1
  int depth = 0;        // 0 back, 1 middle, 2 front: drawn after the fittings of its depth
  bool hidden = false;  // left out of this picture (a removed or not yet added thing)
  std::string category;

  // The object's own box plus its shadow and a small margin for anti-aliasing.
  Box Footprint() const;
  // Where the contact shadow sits (floor and shelf objects).
  float ShadowRadiusY() const { return std::clamp(box.h * 0.07f, 5.f, 14.f); }
  // How far the shadow of a standing object reaches sideways, away from the light.
  float ShadowReach() const { return std::min(box.h * 0.12f, 18.f); }
  static constexpr int kWallShadowRadius = 3;
  static constexpr int kWallShadowOffset = 6;
};

}  // namespace assetgen
