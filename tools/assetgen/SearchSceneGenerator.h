// SearchSceneGenerator: a large, dense search picture. Scenery (fillers) is
// baked into the picture; the things to find are separate sprites, one per
// placed element, so the game can show one element per group and hide the rest.
// Each group also gets a silhouette sprite (same alpha as its plain element).
//
//   assetgen::SearchSceneGenerator gen(catalog, library);
//   assetgen::SearchSceneResult r = gen.Generate(spec);
//   r.picture.WritePng(out + "/" + assetgen::SearchSceneGenerator::PictureAddress(spec.name));
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArtCatalog.h"
#include "Backdrop.h"
#include "ClipArtLibrary.h"
#include "ImageOps.h"
#include "SceneObject.h"
#include "SearchSceneSpec.h"
#include "Surface.h"

namespace assetgen {

struct SearchPlacement {
  int itemId = 0;      // 1-based position among all elements
  int groupIndex = 0;  // the scene file's groupBase + the 1-based group
  int grade = 1;       // 1 Normal, 2 Difficulty
  Box rect;            // unturned box, centred on the element's centre
  float rotation = 0;  // degrees, counter-clockwise as the game's z rotation
  std::string sprite;  // address of its own sprite
};

struct SearchGroup {
  int groupIndex = 0;  // groupBase + the 1-based group, as the tables number it
  std::string art;
  std::string silhouette;     // address
  int width = 0, height = 0;  // size of the plain element and of the silhouette
  Outline outline;            // of the silhouette
  std::string name;           // the catalogue's name of the art
};

struct SearchCover {
  Box rect;
  std::string sprite;
};

struct SearchSceneResult {
  Surface picture;  // scenery only
  Surface preview;  // scenery with every element and cover, for people to look at
  std::vector<SearchGroup> groups;
  std::vector<SearchPlacement> elements;
  std::vector<SearchCover> covers;
  std::map<std::string, Surface> sprites;  // address -> image (elements, covers, silhouettes)
  int fillerCount = 0;
  std::vector<Box> fillers;               // the scenery things baked into the picture
  std::vector<Shelf> surfaces;            // the shelves and tops things stand on
  std::vector<std::string> surfaceKinds;  // per surface: the fitting's kind, or "wall shelf"
};

class SearchSceneGenerator {
 public:
  SearchSceneGenerator(const ArtCatalog& catalog, ClipArtLibrary& library)
      : catalog_(catalog), library_(library) {}

  // An outline filling this much of its convex hull is a plain disc or blob, one filling kBoxSolidity
  // of its hull and kBoxExtent of its bounding box a plain box: nothing to tell the thing by
  // (contentlint's search-silhouettes holds the same lines).
  static constexpr double kPlainSolidity = 0.95, kBoxSolidity = 0.9, kBoxExtent = 0.85;
  static bool PlainOutline(const Outline& outline);

  SearchSceneResult Generate(const SearchSceneSpec& spec);
  static nlohmann::json Metadata(const SearchSceneSpec& spec, const SearchSceneResult& result);
  static std::string PictureAddress(const std::string& name) {
    return "Textures/SearchLevel/" + name + ".png";
  }

 private:
  const ArtCatalog& catalog_;
  ClipArtLibrary& library_;
};

}  // namespace assetgen
