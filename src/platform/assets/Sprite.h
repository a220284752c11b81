// Sprite: a picture to draw, a whole texture or a rectangle of an atlas.
//
// `uv` follows Renderer::DrawQuad: (u0, v0, u1, v1) in the Rect's x, y, width,
// height, with (u0, v0) the top-left of the picture in the texture, v down.
// `size` is in texture pixels. Borders (left, bottom, right, top, in pixels)
// mark the parts that stay unscaled when the sprite is 9-sliced.
//
//   platform::SpriteRef button = atlas->GetSprite("btn_primary");
//   renderer.DrawQuad(button->texture.get(), corners, button->uv, platform::Color::White());
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace platform {

struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
  std::string name;
  TextureRef texture;  // null when the loader has no renderer
  Rect uv{0, 0, 1, 1};
  Vec2 size;
  SpriteBorder border;
};
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
