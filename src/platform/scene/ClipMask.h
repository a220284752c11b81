// ClipMask: cuts the drawing and the pointer hits of everything below its
// node to the node's rectangle. Masks nest by intersecting. Drawing clips to
// the axis-aligned bounds of the rectangle; hits use the exact (possibly
// turned) rectangle.
//
//   Node* window = level->Find("TopMask");
//   window->AddComponent<platform::ClipMask>();     // the picture pans inside the window
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class ClipMask : public Component {
 public:
  // The world rectangle that drawing below is clipped to.
  Rect ClipRect() const;
  // Whether a world point lies inside the mask, so children there can be hit.
  bool Passes(Vec2 world) const;
};

}  // namespace platform
