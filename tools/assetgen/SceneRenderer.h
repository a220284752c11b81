// SceneRenderer: draws a backdrop, its fittings and its objects into one
// picture, nearest last: the back fittings with the walls, then each depth's
// objects after the fittings of that depth. Every object is drawn in the
// scene's hand (HandStyle) and lit by the scene's one light, with a soft
// shadow that falls away from it; then warm light and a vignette.
//
// Objects are drawn once per look (art, size, mirror, colour) and kept, so
// the two halves of a pair share the work.
//
//   assetgen::SceneRenderer renderer(library);
//   assetgen::Surface picture = renderer.Render("room", 1080, 780, seed, objects);
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ClipArtLibrary.h"
#include "HandStyle.h"
#include "SceneObject.h"

namespace assetgen {

struct BackdropInfo;

class SceneRenderer {
 public:
  explicit SceneRenderer(ClipArtLibrary& library) : library_(library) {}

  // The light every object is drawn with (Render sets it from its backdrop).
  void SetLight(const SceneLight& light);
  const SceneLight& Light() const { return light_; }
  // Objects are drawn in the order given within each depth (back to front).
  Surface Render(const std::string& theme, int width, int height, uint64_t seed,
                 const std::vector<SceneObject>& objects);
  // The object's art at its size, mirrored, recoloured and styled as asked.
  Surface ObjectImage(const SceneObject& object);
  void DrawObject(cairo_t* cr, const SceneObject& object);
  // Draws the objects and the fittings over a painted backdrop, depth by depth.
  void DrawScene(cairo_t* cr, const BackdropInfo& info, const std::vector<SceneObject>& objects);

 private:
  const Surface& Image(const SceneObject& object);

  ClipArtLibrary& library_;
  SceneLight light_;
  std::map<std::string, Surface> images_;
};

}  // namespace assetgen
