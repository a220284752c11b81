/*
 * Draws a sprite, or a plain coloured rect without one, and can fade it to grey. Draw chooses the
 * texture and colour for each pass, and BuildMesh turns the image type and the fitted or cropped
 * rect into geometry. Both passes share mesh_, so each is built and drawn before the next one is
 * built.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/UiContext.h"

namespace platform {
namespace {

Color Greyed(Color c, float amount) {
  float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return Color::Lerp(c, {luma, luma, luma, c.a}, amount);
}

}  // namespace

void Image::SetMaterialFloat(std::string_view name, float value) {
  if (name != "_Value") {
    Log::Warning("ui: image material has no float \"{}\"", name);
    return;
  }
  // Clamped because Draw uses it as a blend weight and compares it with 0 and 1.
  grey_ = Clamp01(value);
}

float Image::GetMaterialFloat(std::string_view name) const {
  return name == "_Value" ? grey_ : 0;
}

void Image::SetNativeSize() {
  if (sprite_) Transform().SetSize(sprite_->size);
}

Rect Image::DrawRect() const {
  Rect rect = Transform().GetRect();
  // Sliced images fill the whole rect, and a sprite without a positive size has no aspect to keep.
  if (!preserveAspect || !sprite_ || type == ImageType::Sliced || sprite_->size.x <= 0 ||
      sprite_->size.y <= 0)
    return rect;
  float aspect = sprite_->size.x / sprite_->size.y;
  Rect fitted = rect;
  // A 100 by 50 sprite in a 300 by 100 rect has aspect 2 against 3, so the width shrinks to 200
  // and x moves 50 to centre it.
  if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
    fitted.width = rect.height * aspect;
  } else {
    fitted.height = rect.width / aspect;
  }
  fitted.x = rect.x + (rect.width - fitted.width) / 2;
  fitted.y = rect.y + (rect.height - fitted.height) / 2;
  return fitted;
}

Rect Image::CroppedUv(const Rect& rect, const Rect& uv) const {
  if (!sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || rect.width <= 0 || rect.height <= 0)
    return uv;
  // uv holds (u0, v0, u1, v1) in (x, y, width, height).
  const float sprite = sprite_->size.x / sprite_->size.y;
  const float frame = rect.width / rect.height;
  Rect cropped = uv;
  if (frame > sprite) {  // the frame is wider: the top and the bottom go
    // A square sprite in a frame twice as wide loses a quarter at each end, so v runs from 0.25 to
    // 0.75. Height holds the end coordinate, so it drops by one cut, not two.
    const float cut = (uv.height - uv.y) * (1 - sprite / frame) / 2;
    cropped.y += cut;
    cropped.height -= cut;
  } else {  // the frame is narrower: the two sides go
    const float cut = (uv.width - uv.x) * (1 - frame / sprite) / 2;
    cropped.x += cut;
    cropped.width -= cut;
  }
  return cropped;
}

void Image::BuildMesh(ImageMesh& mesh, Color color) const {
  mesh.Clear();
  Rect rect = DrawRect();
  Rect uv = sprite_ ? sprite_->uv : Rect{0, 0, 1, 1};
  switch (type) {
    case ImageType::Simple:
      // preserveAspect wins over cropToFill, since the rect then already has the sprite's shape.
      mesh.Quad(rect, cropToFill && !preserveAspect ? CroppedUv(rect, uv) : uv, color);
      break;
    case ImageType::Sliced: {
      if (!sprite_ || !sprite_->border.Any() || sprite_->size.x <= 0 || sprite_->size.y <= 0) {
        mesh.Quad(rect, uv, color);
        break;
      }
      const SpriteBorder& b = sprite_->border;
      // Borders are in sprite units; these factors turn them into uv, so 10 units of a 100-wide
      // sprite with full uv become 0.1.
      float du = (uv.width - uv.x) / sprite_->size.x, dv = (uv.height - uv.y) / sprite_->size.y;
      mesh.Sliced(rect, uv, b, {b.left * du, b.bottom * dv, b.right * du, b.top * dv}, color);
      break;
    }
    case ImageType::Filled:
      if (fillMethod == FillMethod::Radial360) {
        mesh.Radial360(rect, uv, fillOrigin, fillClockwise, fillAmount, color);
      } else {
        mesh.Linear(rect, uv, fillMethod == FillMethod::Horizontal, fillOrigin, fillAmount, color);
      }
      break;
  }
}

void Image::Draw(DrawContext& context) {
  const Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
  Color base = DrawColor();
  TextureRef grey;
  if (grey_ > 0 && texture) {
    grey = ui_.Grey().Get(texture);
    // The flag limits the warning to once per image instead of once per draw.
    if (!grey && !warnedGrey_) {
      warnedGrey_ = true;
      Log::Warning("ui: no grey copy for the sprite of {}; greying its colour only", GetNode()->Path());
    }
  }
  // Without a texture, greying the vertex colour gives the full effect; with one but no grey copy,
  // only the tint loses its colour.
  if (grey_ <= 0 || (!grey && texture) || !texture) {
    // Colour only, or a grey that is done in the vertex colour.
    BuildMesh(mesh_, grey_ > 0 ? Greyed(base, grey_) : base);
    DrawLocal(context, texture, mesh_.vertices, mesh_.indices);
    return;
  }
  // A partial fade draws the coloured sprite first and the grey copy over it, weighted by grey_:
  // at 0.3 an opaque image shows 70% colour and 30% grey. At 1 the coloured pass is skipped.
  if (grey_ < 1) {
    BuildMesh(mesh_, base);
    DrawLocal(context, texture, mesh_.vertices, mesh_.indices);
  }
  BuildMesh(mesh_, base.WithAlpha(base.a * grey_));
  DrawLocal(context, grey.get(), mesh_.vertices, mesh_.indices);
}

}  // namespace platform
