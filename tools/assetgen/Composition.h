// Composition: what a composed picture holds, written beside it for contentlint: the floor,
// wall and water bands, the fittings and their surfaces, and every thing with its size class,
// its box, its depth and what holds it. The lint judges from this alone whether things keep
// their sizes against the furniture beside them and rest on something.
//
//   nlohmann::json c = assetgen::Composition::Describe(info, top, bottom);
//   // {"floor": {"top": 452, "bottom": 780}, "fittings": [{"kind": "bookcase", "rect": ...}],
//   //  "surfaces": [{"x0": .., "x1": .., "y": .., "room": .., "fitting": 0}],
//   //  "things": [{"art": "...", "size": "hand", "rect": ..., "depth": 0, "rests": "surface", "on": 3}],
//   //  "changed": [{"replaces": 7, ...a thing...}]}
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Backdrop.h"
#include "SceneObject.h"

namespace assetgen {

class Composition {
 public:
  // `top` holds every object of the picture (hidden ones marked so); `bottom` the same objects as
  // the other half shows them: those that differ are written as changed.
  static nlohmann::json Describe(const BackdropInfo& info, const std::vector<SceneObject>& top,
                                 const std::vector<SceneObject>& bottom);
  static const char* KindName(Fitting::Kind kind);
  static nlohmann::json Rect(const Box& b);
};

}  // namespace assetgen
