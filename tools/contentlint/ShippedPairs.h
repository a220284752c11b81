// ShippedPairs: the check of the shipped find levels (contentlint --shipped):
// each level's two halves read from the shipped folder and decoded as the
// game decodes them, at full and at half size. Outside the difference
// rectangles the halves must be identical to the pixel (a lossy codec run on
// each half alone would show the player differences that are not there);
// inside each rectangle the difference must still be as visible as the
// generator asks of it (enough pixels changed clearly; twice as many on a
// bold level).
//
//   std::vector<contentlint::Finding> found =
//       contentlint::CheckShippedPairs("build/package/assets", "build/assets", "content/levels");
#pragma once

#include "LintFinding.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <vector>

namespace contentlint {

inline constexpr const char* kShippedPairsCheck = "shipped-pairs";
// A pixel counts as changed when a colour channel moves by more than this.
inline constexpr int kChangedBy = 28;

// A difference rectangle in picture pixels.
struct PictureRect {
  double x = 0, y = 0, w = 0, h = 0;
};

// Whether the difference in `rect` shows between the two halves: at least
// max(150, 5 % of its area) pixels changed by more than kChangedBy, twice as
// many on a bold level (subtlety 1 or less). `changed` and `needed` get the
// figures. The generator holds every difference to the same rule.
bool DifferenceShows(const platform::PixelImage& a, const platform::PixelImage& b, const PictureRect& rect,
                     int subtlety, int* changed = nullptr, double* needed = nullptr);

// `assetRoot` holds the generator's metadata (meta/FindLevel/), `levels` the
// level specs (find_<id>.json, for their subtlety).
std::vector<Finding> CheckShippedPairs(const std::filesystem::path& shipped, const std::filesystem::path& assetRoot,
                                       const std::filesystem::path& levels);

}  // namespace contentlint
