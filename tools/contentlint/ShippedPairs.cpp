/*
 * Compares the two decoded halves of each shipped find level and reports pixels that differ where
 * they should not, or differences too faint to see. CheckShippedPairs walks the generator's
 * metadata in path order, takes each level's subtlety from its spec and passes both to CheckLevel.
 * That decodes the pair at full and at half size, and asks DifferenceShows about each rectangle at
 * full size. One FindingList is handed through the whole run and gathers the problems, so a bad
 * level does not stop the ones after it.
 */
#include "ShippedPairs.h"

#include "platform/assets/AssetLoader.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace contentlint {
namespace {

namespace fs = std::filesystem;

// Parsing runs with exceptions off: malformed text gives a discarded value and a file that does
// not open gives null. Neither is an object, so one is_object() test in the caller covers both.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

using Rect = PictureRect;

// The bytes are promoted to int before the subtraction, so 10 - 200 gives 190 after abs() instead
// of wrapping. Alpha counts like the other three channels.
int MaxChannelDelta(const uint8_t* a, const uint8_t* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2]), std::abs(a[3] - b[3])});
}

// A pair that fails to decode or match in size ends the level at once, so a failure at full size
// leaves half size untried.
void CheckLevel(const platform::AssetRoot& root, const nlohmann::json& meta, int subtlety, FindingList& findings) {
  const std::string top = std::string("Assets/ResourcesTemp/") + meta.value("top", std::string());
  const std::string bottom = std::string("Assets/ResourcesTemp/") + meta.value("bottom", std::string());
  if (!root.Has(bottom)) return;  // a level the game does not ship
  std::vector<Rect> rects;
  for (const nlohmann::json& d : meta.value("differences", nlohmann::json::array())) {
    // value() returns a temporary, and binding it to a const reference keeps it alive for the rest
    // of the loop body.
    const nlohmann::json& r = d.value("rect", nlohmann::json::object());
    rects.push_back({r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)});
  }
  for (int scale : {1, 2}) {
    auto a = platform::DecodePicture(root, top, scale == 2);
    auto b = platform::DecodePicture(root, bottom, scale == 2);
    if (!a || !b) {
      findings.AddTable(bottom, "cannot be decoded: " + (a ? b.error : a.error));
      return;
    }
    const platform::PixelImage& pa = a.value->image;
    const platform::PixelImage& pb = b.value->image;
    // The loops below index both pictures with one offset, which holds only when the sizes agree.
    if (pa.width != pb.width || pa.height != pb.height || a.value->scale != b.value->scale) {
      findings.AddTable(bottom, fmt::format("is not the size of its first half at scale 1/{}", scale));
      return;
    }
    // Pixels any rectangle touches, at this scale.
    std::vector<uint8_t> covered(size_t(pa.width) * pa.height, 0);
    for (const Rect& r : rects) {
      // Rectangles are in full-size pixels, so they are divided by the scale and rounded outwards.
      // At half size x 101 and width 50 give 50.5 to 75.5, which covers columns 50 to 75.
      const int x0 = std::max(0, static_cast<int>(std::floor(r.x / scale)));
      const int y0 = std::max(0, static_cast<int>(std::floor(r.y / scale)));
      const int x1 = std::min(pa.width, static_cast<int>(std::ceil((r.x + r.w) / scale)));
      const int y1 = std::min(pa.height, static_cast<int>(std::ceil((r.y + r.h) / scale)));
      for (int y = y0; y < y1; ++y)
        std::fill_n(covered.begin() + size_t(y) * pa.width + x0, std::max(0, x1 - x0), uint8_t{1});
    }
    long outside = 0;
    // There is no tolerance here: a step of one in a single channel makes the pixel count.
    for (size_t i = 0; i < covered.size(); ++i)
      if (!covered[i] && !std::equal(pa.rgba.begin() + i * 4, pa.rgba.begin() + i * 4 + 4, pb.rgba.begin() + i * 4))
        ++outside;
    if (outside > 0)
      findings.AddTable(bottom, fmt::format("{} pixels differ from the first half outside the differences{}", outside,
                                            scale == 2 ? " (decoded at half size)" : ""));
    // The visibility rule is stated in full-size pixels, so half size gets only the comparison
    // outside the rectangles.
    if (scale != 1) continue;
    // The generator's own measure of a difference that shows, on the decoded pixels.
    for (size_t d = 0; d < rects.size(); ++d) {
      int changed = 0;
      double needed = 0;
      if (!DifferenceShows(pa, pb, rects[d], subtlety, &changed, &needed))
        findings.AddTable(bottom, fmt::format("difference {} shows {} clearly changed pixels once decoded, fewer than {}",
                                              d + 1, changed, needed));
    }
  }
}

}  // namespace

bool DifferenceShows(const platform::PixelImage& a, const platform::PixelImage& b, const PictureRect& r,
                     int subtlety, int* changedOut, double* neededOut) {
  // Position and size are truncated separately: x 10.6 and width 5.6 cover columns 10 to 14. A
  // rectangle wholly outside the picture leaves the loops empty, and zero changed pixels never
  // reach the minimum.
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min({a.width, b.width, static_cast<int>(r.x) + static_cast<int>(r.w)});
  const int y1 = std::min({a.height, b.height, static_cast<int>(r.y) + static_cast<int>(r.h)});
  int changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      changed += MaxChannelDelta(a.rgba.data() + (size_t(y) * a.width + x) * 4,
                                 b.rgba.data() + (size_t(y) * b.width + x) * 4) > kChangedBy;
  // The area is that of the whole rectangle, even where the picture clips it. 100 x 80 needs 400
  // pixels, or 800 at subtlety 1; 40 x 40 would need 80, so the floor of 150 applies.
  const double needed = std::max(150.0, r.w * r.h * 0.05) * (subtlety <= 1 ? 2.0 : 1.0);
  if (changedOut != nullptr) *changedOut = changed;
  if (neededOut != nullptr) *neededOut = needed;
  return changed >= needed;
}

std::vector<Finding> CheckShippedPairs(const fs::path& shipped, const fs::path& assetRoot, const fs::path& levels) {
  FindingList findings(kShippedPairsCheck);
  const platform::AssetRoot root(shipped);
  if (!root.Packed()) {
    findings.AddTable(shipped.string(), "is not a shipped folder (no readable manifest.json)");
    return findings.All();
  }
  std::vector<fs::path> metas;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(assetRoot / "meta" / "FindLevel", error))
    if (entry.path().extension() == ".json") metas.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the findings in the same order from run to run.
  std::sort(metas.begin(), metas.end());
  for (const fs::path& file : metas) {
    const nlohmann::json meta = ReadJson(file);
    if (!meta.is_object()) continue;
    const nlohmann::json spec = ReadJson(levels / ("find_" + std::to_string(meta.value("id", 0)) + ".json"));
    // Without a readable spec the level counts as subtlety 2, which asks for the single minimum,
    // not the doubled one.
    CheckLevel(root, meta, spec.is_object() ? spec.value("subtlety", 2) : 2, findings);
  }
  return findings.All();
}

}  // namespace contentlint
