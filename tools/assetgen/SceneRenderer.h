// SceneRenderer: draws a backdrop and its objects into one picture, with
// shadows under and behind objects, then warm light and a vignette.
//
//   assetgen::SceneRenderer renderer(library);
//   assetgen::Surface picture = renderer.Render("room", 1080, 780, seed, objects);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClipArtLibrary.h"
#include "SceneObject.h"

namespace assetgen {

class SceneRenderer {
 public:
  explicit SceneRenderer(ClipArtLibrary& library) : library_(library) {}

  // Objects are drawn in the order given (back to front).
  Surface Render(const std::string& theme, int width, int height, uint64_t seed,
                 const std::vector<SceneObject>& objects);
  // The object's art at its size, mirrored and recoloured as asked.
  Surface ObjectImage(const SceneObject& object);
  void DrawObject(cairo_t* cr, const SceneObject& object);

 private:
  ClipArtLibrary& library_;
};

}  // namespace assetgen
