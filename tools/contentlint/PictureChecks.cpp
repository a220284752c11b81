// Checks of what the generated pictures hold: enough objects in a find picture and fair
// differences, enough elements in a search scene and spread over the whole room. The
// generator aims for these; the checks keep a content change from quietly breaking them.
#include "AssetTree.h"
#include "LintChecks.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace contentlint {
namespace {

// What a find picture and a search scene must hold so that looking for things is worth it.
constexpr std::int64_t kFindObjectsMin = 30, kFindObjectsMax = 50;
constexpr double kMarkMin = 40;    // no difference smaller than 40 x 40 canvas units
constexpr double kEdgeClear = 20;  // nor nearer the picture's edge than this
constexpr std::size_t kSearchElementsMin = 80, kSearchElementsMax = 150;
constexpr int kGridColumns = 3, kGridRows = 4;
constexpr int kCellsCovered = 9;  // of the 12 cells, each holding at least kCellElements
constexpr int kCellElements = 2;
constexpr double kHeapShare = 1.0 / 3;  // no cell holds more than this share of the elements
constexpr double kSizeSpread = 1.5;     // the tallest element at least this many times the smallest
// An outline filling this much of its convex hull is a plain disc or blob; one filling kBoxSolidity of
// its hull and kBoxExtent of its bounding box a plain box (a disc fills 100% and 79%, a book 99% and
// 97%, a teapot with spout and handle 89% and 64%).
constexpr double kPlainSolidity = 0.95, kBoxSolidity = 0.9, kBoxExtent = 0.85;
constexpr double kSurfaceShare = 0.6;     // of every shelf's and top's length, things stand on this share
constexpr double kSurfaceShortest = 150;  // shorter tops (a barrel's, a crate's) may stay as they are

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

Rect RectOf(const nlohmann::json& j) {
  const nlohmann::json& r = j.value("rect", nlohmann::json::object());
  return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
}

bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

void CheckFindPicture(const nlohmann::json& meta, std::int64_t id, int row, FindingList& findings) {
  auto add = [&](const std::string& message) {
    findings.Add("Level_Item", row, "PrefabItemId", fmt::format("level {}: {}", id, message));
  };
  const std::int64_t objects = meta.value("objects", std::int64_t{0});
  if (objects < kFindObjectsMin || objects > kFindObjectsMax)
    add(fmt::format("its picture holds {} objects; a find picture holds {} to {}", objects, kFindObjectsMin,
                    kFindObjectsMax));
  const double width = meta.value("width", 0.0), height = meta.value("height", 0.0);
  std::vector<Rect> marks;
  for (const nlohmann::json& d : meta.value("differences", nlohmann::json::array())) {
    const Rect r = RectOf(d);
    const int n = static_cast<int>(marks.size()) + 1;
    if (r.w < kMarkMin || r.h < kMarkMin)
      add(fmt::format("difference {} is {} x {}, smaller than {} x {}", n, r.w, r.h, kMarkMin, kMarkMin));
    const double edge = std::min({r.x, r.y, width - r.x - r.w, height - r.y - r.h});
    if (edge < kEdgeClear)
      add(fmt::format("difference {} lies {} from the picture's edge; keep {} clear", n, edge, kEdgeClear));
    for (std::size_t k = 0; k < marks.size(); ++k)
      if (!Apart(marks[k], r)) add(fmt::format("differences {} and {} overlap", k + 1, n));
    marks.push_back(r);
  }
}

// Whether a thing stands on the surface at y: its base on it, or a little below for a turned thing
// leaning into it.
bool StandsOn(const Rect& r, double y) {
  const double base = r.y + r.h;
  return base >= y - 6 && base <= y + 0.15 * r.h + 6;
}

// The share of [x0, x1] that the spans cover, overlaps counted once.
double Covered(std::vector<std::pair<double, double>> spans, double x0, double x1) {
  std::sort(spans.begin(), spans.end());
  double covered = 0, from = x0;
  for (auto [a, b] : spans) {
    a = std::max({a, from, x0});
    b = std::min(b, x1);
    if (b > a) {
      covered += b - a;
      from = b;
    }
  }
  return x1 > x0 ? covered / (x1 - x0) : 1;
}

// Every shelf and top holds things over kSurfaceShare of its length, and what stands on the floor in
// front of a counter, table or bench leaves its top edge in sight (elements too: this one counts
// them).
void CheckSurfaces(const nlohmann::json& meta, const std::function<void(const std::string&)>& add) {
  // What every game shows: the scenery and the covers. Each game shows one element of a dozen
  // groups or so, which cannot be counted on to fill a shelf.
  std::vector<Rect> things;
  for (const char* key : {"scenery", "covers"})
    for (const nlohmann::json& e : meta.value(key, nlohmann::json::array())) things.push_back(RectOf(e));
  std::vector<Rect> all = things;
  for (const nlohmann::json& e : meta.value("elements", nlohmann::json::array())) all.push_back(RectOf(e));
  int n = 0;
  for (const nlohmann::json& surface : meta.value("surfaces", nlohmann::json::array())) {
    ++n;
    const std::string kind = surface.value("kind", std::string("shelf"));
    const double x0 = surface.value("x0", 0.0), x1 = surface.value("x1", 0.0), y = surface.value("y", 0.0);
    if (kind == "crate" || kind == "barrel" || x1 - x0 < kSurfaceShortest) continue;
    std::vector<std::pair<double, double>> spans;
    int covering = 0;
    for (const Rect& r : things)
      if (StandsOn(r, y)) spans.emplace_back(r.x, r.x + r.w);
    for (const Rect& r : all) {
      if ((kind == "counter" || kind == "table" || kind == "bench") && r.y + r.h > y + 0.15 * r.h + 6 &&
          r.y < y - 2 && r.x < x1 && r.x + r.w > x0) {
        ++covering;  // stands lower, in front, and reaches over the top's edge
      }
    }
    const double share = Covered(spans, x0, x1);
    const std::string what = kind == "bookcase"     ? "bookcase shelf"
                             : kind == "wall shelf" ? kind
                                                    : kind + " top";
    if (share < kSurfaceShare)
      add(fmt::format(
          "surface {} (a {} at {:.0f}) holds things over {:.0f}% of its length; fill at least {:.0f}%", n,
          what, y, share * 100, kSurfaceShare * 100));
    if (covering > 0)
      add(fmt::format("{} things standing in front of the {} at {:.0f} hide its edge", covering, what, y));
  }
}

void CheckSearchSpread(const nlohmann::json& meta, int row, FindingList& findings) {
  const std::string name = meta.value("name", std::string("?"));
  auto add = [&](const std::string& message) {
    findings.Add("SearchLevel_Item", row, "PrefabName", fmt::format("scene {}: {}", name, message));
  };
  const nlohmann::json elements = meta.value("elements", nlohmann::json::array());
  if (elements.size() < kSearchElementsMin || elements.size() > kSearchElementsMax)
    add(fmt::format("{} elements; a search scene holds {} to {}", elements.size(), kSearchElementsMin,
                    kSearchElementsMax));
  const double width = meta.value("width", 0.0), height = meta.value("height", 0.0);
  if (elements.empty() || width <= 0 || height <= 0) return;
  int cells[kGridColumns][kGridRows] = {};
  double tallest = 0, smallest = 1e9;
  for (const nlohmann::json& e : elements) {
    const Rect r = RectOf(e);
    const int column =
        std::clamp(static_cast<int>((r.x + r.w / 2) / width * kGridColumns), 0, kGridColumns - 1);
    const int gridRow = std::clamp(static_cast<int>((r.y + r.h / 2) / height * kGridRows), 0, kGridRows - 1);
    ++cells[column][gridRow];
    tallest = std::max(tallest, r.h);
    smallest = std::min(smallest, r.h);
  }
  int covered = 0, heap = 0;
  for (const auto& column : cells)
    for (int count : column) {
      covered += count >= kCellElements;
      heap = std::max(heap, count);
    }
  if (covered < kCellsCovered)
    add(fmt::format("its elements cover {} of the {} x {} cells (at least {} each); spread them over {}",
                    covered, kGridColumns, kGridRows, kCellElements, kCellsCovered));
  if (heap > kHeapShare * static_cast<double>(elements.size()))
    add(fmt::format("{} of its {} elements lie in one of the {} x {} cells: a heap", heap, elements.size(),
                    kGridColumns, kGridRows));
  if (smallest <= 0 || tallest < kSizeSpread * smallest)
    add(fmt::format("its elements are all of a size (heights {} to {}); vary them", smallest, tallest));
  if (!meta.contains("surfaces"))
    add("its metadata names no surfaces, so how full its shelves are is unknown");
  CheckSurfaces(meta, add);
}

}  // namespace

void CheckFindPictures(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("Level_Item");
  if (context.assetRoot.empty() || table == nullptr) return;
  const AssetTree tree(context.assetRoot);
  for (const tables::TableRow& row : table->rows) {
    const std::int64_t id = table->Int(row, "PrefabItemId");
    const nlohmann::json meta = tree.Meta(fmt::format("meta/FindLevel/find_{}.json", id));
    if (meta.is_object())
      CheckFindPicture(meta, id, row.sourceRow, findings);  // level-pictures reports a missing one
  }
}

namespace {

// The scenes the search levels use, by template name, each once, with the first row using each.
std::vector<std::pair<int, nlohmann::json>> UsedScenes(const LintContext& context) {
  std::vector<std::pair<int, nlohmann::json>> used;
  const tables::TableData* table = context.content.Find("SearchLevel_Item");
  if (context.assetRoot.empty() || table == nullptr) return used;
  const AssetTree tree(context.assetRoot);
  std::map<std::string, nlohmann::json> scenes;
  for (nlohmann::json& meta : tree.Metadata("SearchLevel"))
    scenes[meta.value("prefab", std::string())] = meta;
  std::set<std::string> seen;
  for (const tables::TableRow& row : table->rows) {
    auto it = scenes.find(table->Text(row, "PrefabName"));
    if (it != scenes.end() && seen.insert(it->first).second) used.emplace_back(row.sourceRow, it->second);
  }
  return used;
}

}  // namespace

void CheckSearchSilhouettes(const LintContext& context, FindingList& findings) {
  for (const auto& [row, scene] : UsedScenes(context))
    for (const nlohmann::json& g : scene.value("groups", nlohmann::json::array())) {
      const std::string where = fmt::format("scene {}: group {} ({})", scene.value("name", std::string("?")),
                                            g.value("groupIndex", 0), g.value("art", std::string("?")));
      if (!g.contains("outline")) {
        findings.Add("SearchLevel_Item", row, "PrefabName", where + " has no measured outline");
        continue;
      }
      const nlohmann::json& o = g["outline"];
      const double area = o.value("area", 0.0), hull = o.value("hull", 0.0), box = o.value("box", 0.0);
      const double solidity = hull > 0 ? area / hull : 1, extent = box > 0 ? area / box : 1;
      if (solidity >= kPlainSolidity || (solidity >= kBoxSolidity && extent >= kBoxExtent))
        findings.Add(
            "SearchLevel_Item", row, "PrefabName",
            fmt::format("{}: its silhouette fills {:.0f}% of its convex hull and {:.0f}% of its box, "
                        "a plain {} with nothing to tell it by",
                        where, solidity * 100, extent * 100, extent >= kBoxExtent ? "box" : "disc"));
    }
}

void CheckSearchNames(const LintContext& context, FindingList& findings) {
  const tables::TableData* elements = context.content.Find("SearchElement_Item");
  if (elements == nullptr) return;
  std::map<std::int64_t, nlohmann::json> groups;
  for (const auto& [row, scene] : UsedScenes(context))
    for (const nlohmann::json& g : scene.value("groups", nlohmann::json::array()))
      groups[g.value("groupIndex", std::int64_t{0})] = g;
  for (const tables::TableRow& row : elements->rows) {
    auto it = groups.find(elements->Int(row, "GroupIndex"));
    if (it == groups.end() || it->second.value("name", std::string()).empty()) continue;
    const std::string& name = elements->Text(row, "SearchName");
    const std::string art = it->second.value("name", std::string());
    if (name != art)
      findings.Add("SearchElement_Item", row.sourceRow, "SearchName",
                   fmt::format("group {} is drawn with {}, which the art catalogue calls '{}', not '{}'",
                               it->first, it->second.value("art", std::string("?")), art, name));
  }
}

void CheckSearchSpreads(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("SearchLevel_Item");
  if (context.assetRoot.empty() || table == nullptr) return;
  const AssetTree tree(context.assetRoot);
  std::map<std::string, nlohmann::json> scenes;
  for (nlohmann::json& meta : tree.Metadata("SearchLevel"))
    scenes[meta.value("prefab", std::string())] = meta;
  std::set<std::string> checked;  // a scene serves several levels: one finding is enough
  for (const tables::TableRow& row : table->rows) {
    const std::string& prefab = table->Text(row, "PrefabName");
    auto it = scenes.find(prefab);
    if (it == scenes.end() || !checked.insert(prefab).second) continue;
    CheckSearchSpread(it->second, row.sourceRow, findings);
  }
}

}  // namespace contentlint
