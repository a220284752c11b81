// AssetContext: what every generator of a run shares: the content and output
// folders, the curated art and the clip-art cache.
//
//   assetgen::AssetContext ctx{"content", "build/assets/Assets/ResourcesTemp", "build/assets/meta"};
//   ctx.catalog.Load(ctx.content + "/art/catalog.json");
#pragma once

#include <memory>
#include <string>

#include "ArtCatalog.h"
#include "ClipArtLibrary.h"

namespace assetgen {

// Bump when a generator changes its output, so every stamp goes stale. The
// build adds a hash of the generator's code as well (GeneratorVersion()), so
// forgetting to bump only costs a needless remake, never a stale asset.
inline constexpr const char* kGeneratorVersion = "assetgen-7";

// kGeneratorVersion and the hash of the code this program was built from.
std::string GeneratorVersion();

struct AssetContext {
  std::string content;  // the content folder (specs)
  std::string out;      // the asset root: files here are addressed by the game
  std::string meta;     // metadata and stamps for the tools, not shipped
  ArtCatalog catalog;
  std::string catalogText;  // hashed into every stamp that uses clip art
  std::unique_ptr<ClipArtLibrary> library;
  std::string version = GeneratorVersion();  // hashed into every stamp
};

}  // namespace assetgen
