/*
 * Turns scene objects into lit sprites and lays them over a painted backdrop. Render paints the
 * backdrop, takes the light from it and hands over to DrawScene, which works through the depths
 * and has DrawObject put down a shadow and then the sprite. Sprites come from Image, which keeps
 * them in images_; the light is baked into them, so it must be set before anything is drawn.
 */
#include "SceneRenderer.h"

#include <cmath>

#include "Backdrop.h"
#include "ImageOps.h"
#include "Paint.h"

namespace assetgen {

void SceneRenderer::SetLight(const SceneLight& light) {
  light_ = light;
  // The light is not part of the image key, so kept images would go on showing the old one.
  // Clearing also ends the references Image has returned.
  images_.clear();
}

const Surface& SceneRenderer::Image(const SceneObject& object) {
  int w = std::max(1, static_cast<int>(std::lround(object.box.w)));
  int h = std::max(1, static_cast<int>(std::lround(object.box.h)));
  // Every setting used below that changes the pixels has to be in the key, or two looks would
  // share one image. The size is the rounded one: widths 99.6 and 100 both give 100.
  std::string key = object.art.file + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" +
                    std::to_string(object.mirror) + "|" + std::to_string(object.hue) + "|" +
                    std::to_string(object.partHue) + "@" + std::to_string(object.partOf) + "|" +
                    std::to_string(object.shade);
  auto it = images_.find(key);
  if (it != images_.end()) return it->second;
  Surface image(w, h);
  int inset = HandStyle::Inset(light_, w, h);
  library_.Draw(object.art.file, image.Cr(), inset, inset, w - 2.0 * inset, h - 2.0 * inset);
  // Only the art is flipped: the light goes on afterwards in HandStyle::Apply, so both halves of a
  // pair are lit from the same side.
  if (object.mirror) image = ImageOps::MirrorX(image);
  if (object.hue != 0) ImageOps::RotateHue(image, object.hue);
  if (object.partHue != 0) ImageOps::RotateHueNear(image, object.partOf, 35, object.partHue);
  if (object.shade != 1) ImageOps::Lighten(image, object.shade);
  HandStyle::Apply(image, light_);
  return images_.emplace(key, std::move(image)).first->second;
}

Surface SceneRenderer::ObjectImage(const SceneObject& object) {
  return Image(object).Clone();
}

void SceneRenderer::DrawObject(cairo_t* cr, const SceneObject& object) {
  const Surface& image = Image(object);
  // Whole pixels keep the art crisp and the two halves of a pair byte-identical.
  double x = std::lround(object.box.x), y = std::lround(object.box.y);
  if (object.support == Support::Wall) {
    Surface shadow = ImageOps::Shadow(image, SceneObject::kWallShadowRadius, 0.12, 0.08, 0.04, 0.45);
    double pad = 3 * SceneObject::kWallShadowRadius;
    double shift = SceneObject::kWallShadowOffset * (light_.dirX > 0 ? -1 : 1);
    // The shadow image has a blurred margin of pad on each side, so it starts that much further up
    // and left.
    cairo_set_source_surface(cr, shadow.Get(), x + shift - pad, y + SceneObject::kWallShadowOffset - pad);
    cairo_paint(cr);
  } else {
    // The contact shadow leans away from the light.
    double lean = -light_.dirX * object.ShadowReach();
    Paint::ContactShadow(cr, x + object.box.w / 2 + lean, y + object.box.h - 2, object.box.w * 0.55,
                         object.ShadowRadiusY(), 0.42);
  }
  cairo_set_source_surface(cr, image.Get(), x, y);
  cairo_paint(cr);
}

void SceneRenderer::DrawScene(cairo_t* cr, const BackdropInfo& info,
                              const std::vector<SceneObject>& objects) {
  for (int depth = 0; depth < 3; ++depth) {
    // Backdrop::Paint has already drawn depth 0. Object depths are clamped, so a depth of 5 is
    // drawn in the last pass and -1 in the first.
    if (depth > 0) Fittings::PaintDepth(cr, info, depth);
    for (const auto& object : objects)
      if (!object.hidden && std::clamp(object.depth, 0, 2) == depth) DrawObject(cr, object);
  }
}

Surface SceneRenderer::Render(const std::string& theme, int width, int height, uint64_t seed,
                              const std::vector<SceneObject>& objects) {
  Surface picture(width, height);
  Rng rng(Rng::Mix(seed, "backdrop"));
  BackdropInfo info = Backdrop::Paint(theme, picture, rng);
  SceneLight light = SceneLight::From(info, width, height);
  // SetLight drops the kept images, so it is called only when the direction changes.
  if (light.dirX != light_.dirX || light.dirY != light_.dirY) SetLight(light);
  cairo_t* cr = picture.Cr();
  DrawScene(cr, info, objects);
  Paint::WarmLight(cr, info.lightX, info.lightY, std::max(width, height) * 0.8, 0.55);
  Paint::Vignette(cr, width, height, 0.38);
  return picture;
}

}  // namespace assetgen
