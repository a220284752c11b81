#include "SceneRenderer.h"

#include <cmath>

#include "Backdrop.h"
#include "ImageOps.h"
#include "Paint.h"

namespace assetgen {

Surface SceneRenderer::ObjectImage(const SceneObject& object) {
  int w = std::max(1, static_cast<int>(std::lround(object.box.w)));
  int h = std::max(1, static_cast<int>(std::lround(object.box.h)));
  Surface image = library_.Render(object.art.file, w, h);
  if (object.mirror) image = ImageOps::MirrorX(image);
  if (object.hue != 0) ImageOps::RotateHue(image, object.hue);
  return image;
}

void SceneRenderer::DrawObject(cairo_t* cr, const SceneObject& object) {
  Surface image = ObjectImage(object);
  // Whole pixels keep the art crisp and the two halves of a pair byte-identical.
  double x = std::lround(object.box.x), y = std::lround(object.box.y);
  if (object.support == Support::Wall) {
    Surface shadow = ImageOps::Shadow(image, SceneObject::kWallShadowRadius, 0.12, 0.08, 0.04, 0.45);
    double pad = 3 * SceneObject::kWallShadowRadius;
    cairo_set_source_surface(cr, shadow.Get(), x + SceneObject::kWallShadowOffset - pad,
                             y + SceneObject::kWallShadowOffset - pad);
    cairo_paint(cr);
  } else {
    Paint::ContactShadow(cr, x + object.box.w / 2, y + object.box.h - 2, object.box.w * 0.55,
                         object.ShadowRadiusY(), 0.42);
  }
  cairo_set_source_surface(cr, image.Get(), x, y);
  cairo_paint(cr);
}

Surface SceneRenderer::Render(const std::string& theme, int width, int height, uint64_t seed,
                              const std::vector<SceneObject>& objects) {
  Surface picture(width, height);
  Rng rng(Rng::Mix(seed, "backdrop"));
  BackdropInfo info = Backdrop::Paint(theme, picture, rng);
  cairo_t* cr = picture.Cr();
  for (const auto& object : objects)
    if (!object.hidden) DrawObject(cr, object);
  Paint::WarmLight(cr, info.lightX, info.lightY, std::max(width, height) * 0.8, 0.55);
  Paint::Vignette(cr, width, height, 0.38);
  return picture;
}

}  // namespace assetgen
