// RawImage: draws a whole texture (or a part of it, uvRect) over its node's
// rect — pictures that are not in an atlas, such as the level pictures.
//
//   auto* picture = node->AddComponent<platform::RawImage>();
//   picture->texture = ui.CreateTexture(pixels);
//   picture->uvRect = {0, 0, 0.5f, 1};            // the left half: u0 0, v0 0, u1 0.5, v1 1
#pragma once

#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

class RawImage : public UiGraphic {
 public:
  TextureRef texture;
  // u0, v0, u1, v1 in the Rect's x, y, width, height (0..1, v down).
  Rect uvRect{0, 0, 1, 1};

  void Draw(DrawContext& context) override;

 private:
  ImageMesh mesh_;
};

}  // namespace platform
