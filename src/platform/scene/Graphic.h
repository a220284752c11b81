// Graphic: the base of everything that draws (images, texts, ...). The
// SceneRenderer calls Draw for each enabled graphic on an active node, in
// hierarchy order, with a DrawContext that carries the inherited alpha and the
// current clip. A graphic with raycastTarget set is what pointer rays hit.
//
//   class Panel : public platform::Graphic {
//    public:
//     void Draw(platform::DrawContext& context) override {
//       platform::Vec2 corners[4];
//       Transform().GetWorldCorners(corners);
//       context.DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
//     }
//   };
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class DrawContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual void Draw(DrawContext& context) = 0;
  // Whether a world point falls on the graphic; by default its node's rectangle.
  virtual bool HitTest(Vec2 world) const;
};

}  // namespace platform
