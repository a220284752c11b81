// UiGraphic: the base of the interface elements that draw (Image, RawImage,
// Text, CutOutMask, trails). On top of Graphic it keeps a state tint that
// selectables (Button, Toggle) set for their pressed or disabled look, so
// the authored colour stays untouched, and it draws meshes built in the
// node's own space (pivot at the origin) through the node's world matrix.
//
//   class Dot : public platform::UiGraphic {
//     void Draw(platform::DrawContext& context) override {
//       std::vector<platform::Vertex> v = ...;  // local space
//       DrawLocal(context, nullptr, v, kIndices);
//     }
//   };
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Graphic.h"

#include <span>
#include <vector>

namespace platform {

class UiGraphic : public Graphic {
 public:
  // Multiplied into `color` when drawing; set by selectable transitions.
  Color stateTint = Color::White();

  Color DrawColor() const { return color * stateTint; }

 protected:
  // Moves `vertices` from local to world space and draws them.
  void DrawLocal(DrawContext& context, const Texture* texture, std::vector<Vertex>& vertices,
                 std::span<const int> indices) const;
};

// What layout groups and size fitters ask of an element.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;
};

}  // namespace platform
