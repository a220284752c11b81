// PortraitGenerator: round player heads (a face or an animal inside a brass
// ring) and half-body dialogue portraits on transparent ground.
//
//   assetgen::PortraitGenerator gen(library);
//   assetgen::Surface head = gen.Head(headJson, 256);
//   assetgen::Surface actor = gen.Portrait(actorJson, 640, 860);
#pragma once

#include <nlohmann/json.hpp>

#include "ClipArtLibrary.h"
#include "Surface.h"

namespace assetgen {

class PortraitGenerator {
 public:
  explicit PortraitGenerator(ClipArtLibrary& library) : library_(library) {}

  // j: {"name", "background": "#RRGGBB", and either "art": clip-art file or a character look}
  Surface Head(const nlohmann::json& j, int size);
  Surface Portrait(const nlohmann::json& j, int width, int height);

 private:
  ClipArtLibrary& library_;
};

}  // namespace assetgen
