// Packager: writes the shipped game from a build: the program, its settings
// file and its assets as packs (see platform/assets/AssetRoot.h for the
// layout), each picture in a shipping format, nothing the build alone needs.
//
//   build/package/game               the program
//   build/package/settings.json
//   build/package/assets/manifest.json, boot.pack, chapter1.pack ..., versus.pack
//   build/package/assets/Assets/ResourcesTemp/Font/TextRegular.otf   (the face stays a file)
//
// Packs by need: "chapter<N>" holds chapter N's find levels (templates and
// both halves) and its search scenes (template, picture, elements, covers and
// the bar's silhouettes); "versus" the versus pool's find levels; "boot"
// everything else the game reads (tables, view templates, atlases, the main
// view's and the dialogues' pictures, sounds). A find level or search scene
// no chapter or pool names is not shipped; nor are packed twins, half-size
// twins, stamps, the generator's metadata the game does not read (all but
// meta/UI/, the sliced sprites' borders, and meta/FindLevel/, the find levels'
// marks, which go with their levels) or the engine's demo scene.
//
// Formats (figures in docs/ARCHITECTURE.md): an opaque picture as JPEG, one
// with transparency as banded LZ4 (PackedImage.h) in the boot pack and from
// 256 x 256 pixels, as lossless WebP otherwise, and a find level's second half as its
// first half plus JPEG patches inside its difference rectangles
// (PatchedImage.h), so both halves share every pixel outside them. The
// build ships the regular face alone (--no-bold): the game draws bold text
// with it emboldened, which at the game's sizes looks the same.
//
//   packager::Options options{.assets = "build/assets", .tables = "content/tables", .out =
//   "build/package/assets"}; int failures = packager::WriteAssets(options, std::cout);
#pragma once

#include "platform/render/PatchedImage.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace packager {

inline constexpr int kJpegQuality = 85;
inline constexpr const char* kResources = "Assets/ResourcesTemp/";

struct Options {
  std::filesystem::path assets;  // the build's asset tree (Assets/ResourcesTemp/ and meta/)
  std::filesystem::path tables;  // the table sheets, for which chapter holds what
  std::filesystem::path out;     // the shipped asset folder, written afresh
  int jpegQuality = kJpegQuality;
  int threads = 4;
  bool boldFace = true;  // ship the bold face (without it the game emboldens the regular one)
};

// A difference rectangle in picture pixels (the generator's metadata).
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// Which pack each find level and search scene goes to, from the tables:
// addresses (relative to the asset root, as the game asks for them) -> pack name.
struct PackPlan {
  std::map<std::string, std::string> claimed;
  // The pack of a file of the asset tree (its address); empty: not shipped.
  std::string PackOf(const std::string& address) const;
};
PackPlan PlanPacks(const std::filesystem::path& tables, const std::filesystem::path& resources);

// The second half as the first plus one patch per difference rectangle that
// differs: the rectangle rounded inwards to even pixels, cut to where the
// halves differ, as a JPEG (lossless WebP for the rectangles in `exact`).
// A patch holds the first half as shipped (`shippedFirst`, the first half
// after its own encoding) plus the second half's difference from the first,
// so it meets the shipped first half without a seam and keeps the
// difference's full contrast. Pixels that differ outside every rectangle are
// counted in `stray` and left as the first half's.
platform::PatchedImage PatchSecondHalf(const platform::PixelImage& first, const platform::PixelImage& second,
                                       const platform::PixelImage& shippedFirst, const std::vector<Box>& rects,
                                       const std::string& baseAddress, int quality, const std::vector<bool>& exact,
                                       long* stray);
// The same, with every rectangle whose difference would no longer show once
// decoded (contentlint's DifferenceShows, against the first half as shipped)
// patched losslessly instead.
platform::PatchedImage PatchVisibly(const platform::PixelImage& first, const platform::PixelImage& second,
                                    const std::vector<Box>& rects, const std::string& baseAddress, int quality,
                                    int subtlety, long* stray);

// Writes the packs and the manifest into options.out; returns the number of
// files that could not be written (each reported on `log`).
int WriteAssets(const Options& options, std::ostream& log);

// Prints what each candidate format makes of a sample of the tree's pictures:
// bytes, decoding time at full and half size, and the largest error.
void Survey(const std::filesystem::path& assets, int sample, std::ostream& out);

}  // namespace packager
