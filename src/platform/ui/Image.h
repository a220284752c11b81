// Image: draws a sprite (or a plain colour without one) in its node's rect.
//
// Types: Simple stretches the sprite over the rect; Sliced keeps the sprite's
// 9-slice borders unscaled (one sprite pixel = one canvas unit); Filled shows
// only a part of it: Horizontal and Vertical bars, or Radial360, a pie that
// starts at the middle of fillOrigin's side and sweeps clockwise or not.
//
// Grey: the material float "_Value" (0..1) fades the image to grey. At 0 the
// image draws once in colour; at 1 once with the grey copy of its texture
// (GreyTextureCache); in between the grey copy is drawn over the colour one
// at alpha _Value. A texture whose pixels the cache never saw falls back to
// greying the vertex colour (exact only for untextured images), warned once.
//
//   auto* ring = node->AddComponent<platform::Image>(ui);
//   ring->SetSprite(ui.ResolveSprite("AtlasPublic/ring"));
//   ring->type = platform::ImageType::Filled;
//   ring->fillMethod = platform::FillMethod::Radial360;
//   ring->fillAmount = 0.7f;
//   ring->SetMaterialFloat("_Value", 1);        // fully grey
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/UiGraphic.h"

#include <string_view>

namespace platform {

class UiContext;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public UiGraphic, public LayoutSource {
 public:
  explicit Image(UiContext& ui) : ui_(ui) {}

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Top;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;
  // Simple images: the sprite keeps its aspect and covers the whole rect, the
  // overflowing sides cropped evenly (a picture in a frame). preserveAspect,
  // which fits the sprite inside the rect instead, wins when both are set.
  bool cropToFill = false;

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  // Only "_Value" exists; other names are warned about and ignored.
  void SetMaterialFloat(std::string_view name, float value);
  float GetMaterialFloat(std::string_view name) const;
  // The rect takes the sprite's size.
  void SetNativeSize();

  float PreferredWidth() const override { return sprite_ ? sprite_->size.x : 0; }
  float PreferredHeight() const override { return sprite_ ? sprite_->size.y : 0; }

  // The mesh in the node's own space, as Draw would emit it.
  void BuildMesh(ImageMesh& mesh, Color color) const;
  void Draw(DrawContext& context) override;

 private:
  Rect DrawRect() const;
  // The part of the sprite's uv that cropToFill shows in `rect`.
  Rect CroppedUv(const Rect& rect, const Rect& uv) const;

  UiContext& ui_;
  SpriteRef sprite_;
  float grey_ = 0;
  bool warnedGrey_ = false;
  ImageMesh mesh_;
};

}  // namespace platform
