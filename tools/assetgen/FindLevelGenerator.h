// FindLevelGenerator: turns a FindLevelSpec into a picture pair (top and
// bottom half) that differ only inside known rectangles, and the metadata the
// level template needs (one mark per difference, with its group index).
//
//   assetgen::FindLevelGenerator gen(catalog, library);
//   assetgen::FindLevelResult r = gen.Generate(spec);
//   r.top.WritePng("find_1001_a.png");
//   nlohmann::json meta = assetgen::FindLevelGenerator::Metadata(spec, r);
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArtCatalog.h"
#include "ClipArtLibrary.h"
#include "FindLevelSpec.h"
#include "SceneObject.h"
#include "Surface.h"

namespace assetgen {

struct Difference {
  int groupIndex = 1;
  // removed, added, recoloured, swapped, resized (bold); mirrored (turned), part (one part
  // recoloured), shaded (lighter or darker); named as seen from top to bottom
  std::string kind;
  Box rect;  // in picture pixels, top-left origin; every changed pixel lies inside
};

struct FindLevelResult {
  Surface top;
  Surface bottom;
  std::vector<Difference> differences;
  int objectCount = 0;
  nlohmann::json composition;  // see Composition.h
};

class FindLevelGenerator {
 public:
  static constexpr float kEdgeMargin = 28;  // no difference closer to the picture's edge
  static constexpr float kMinSize = 44;     // marks are at least this wide and high
  static constexpr float kGap = 12;         // space kept between two differences

  FindLevelGenerator(const ArtCatalog& catalog, ClipArtLibrary& library)
      : catalog_(catalog), library_(library) {}

  FindLevelResult Generate(const FindLevelSpec& spec);
  static nlohmann::json Metadata(const FindLevelSpec& spec, const FindLevelResult& result);
  // Output file names (relative to the asset root) for a level name.
  static std::string TopAddress(const std::string& name) { return "Textures/FindLevel/" + name + "_a.png"; }
  static std::string BottomAddress(const std::string& name) {
    return "Textures/FindLevel/" + name + "_b.png";
  }

 private:
  const ArtCatalog& catalog_;
  ClipArtLibrary& library_;
};

}  // namespace assetgen
