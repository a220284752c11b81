// Checks of how a find picture is composed, from the composition the generator writes beside it
// (meta/FindLevel/find_<id>.json, "composition"): things keep their true sizes against the
// furniture beside them, and every thing rests on a surface or hangs from the wall.
//
// Sizes are in the art catalogue's units: a thing's height at the front of a find picture. A
// fitting stands for a height in those units (as the backdrop that drew it says; by its kind, a
// bookcase 560, a table 185, when it does not), so the furniture beside a thing says how many of
// its pixels one unit takes there, whatever the depth. A harp
// drawn 430 high beside a bookcase drawn 429 high is 430 * 560 / 429 = 561 units tall, more than
// the 500 a thing as tall as a person may be.
#include "AssetTree.h"
#include "LintChecks.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace contentlint {
namespace {

// The tallest a thing of each size class may be, in catalogue units (what the generator aims for
// plus a quarter, for the spread of depths within one band and of fitting sizes).
const std::map<std::string, double>& ClassMost() {
  static const std::map<std::string, double> most = {{"hand", 100},   {"table", 140},     {"floor", 225},
                                                     {"person", 500}, {"furniture", 500}, {"vehicle", 700}};
  return most;
}

// What each kind of fitting stands for, in catalogue units, when its entry does not say.
const std::map<std::string, double>& FittingHeight() {
  static const std::map<std::string, double> height = {{"bookcase", 560}, {"table", 185}, {"counter", 200},
                                                       {"crate", 95},     {"barrel", 90}, {"bench", 100}};
  return height;
}

constexpr double kBesideGap = 250;   // furniture further off than this says nothing of a thing's size
constexpr double kBesideDepth = 80;  // nor does furniture whose foot is further in front or behind
constexpr double kFloatMost = 4;     // a base more than this above its surface floats
constexpr double kCutMost = 5;       // one more than this below it cuts into the surface

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
  double CentreX() const { return x + w / 2; }
  bool Overlaps(const Rect& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
};

Rect RectOf(const nlohmann::json& j) {
  const nlohmann::json& r = j.value("rect", nlohmann::json::object());
  return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
}

std::string NameOf(const nlohmann::json& thing) {
  const std::string art = thing.value("art", std::string("?"));
  const auto slash = art.rfind('/');
  return slash == std::string::npos ? art : art.substr(slash + 1);
}

double HorizontalGap(const Rect& a, const Rect& b) {
  return std::max({0.0, a.x - b.Right(), b.x - a.Right()});
}

struct Reference {
  std::string name;
  double unitsPerPixel = 1;
};

// A piece of furniture that tells a thing's scale: a fitting or a furniture-sized thing.
struct Furniture {
  std::string name;
  Rect rect;
  int depth = 0;
  double stands = 0;  // its height in catalogue units
  bool fitting = false;
  int thing = -1;  // the thing it is, for a furniture-sized thing
};

struct Picture {
  const nlohmann::json& composition;
  const nlohmann::json fittings, surfaces, floor, wall, water;
  std::vector<Furniture> furniture;
  std::vector<nlohmann::json> things;   // as the top half shows them
  std::vector<nlohmann::json> checked;  // things of either half, each once

  explicit Picture(const nlohmann::json& c)
      : composition(c),
        fittings(c.value("fittings", nlohmann::json::array())),
        surfaces(c.value("surfaces", nlohmann::json::array())),
        floor(c.value("floor", nlohmann::json::object())),
        wall(c.value("wall", nlohmann::json::object())),
        water(c.value("water", nlohmann::json::object())) {
    for (const nlohmann::json& f : fittings) {
      auto it = FittingHeight().find(f.value("kind", std::string()));
      if (it != FittingHeight().end())
        furniture.push_back({it->first, RectOf(f), f.value("depth", 0), f.value("stands", it->second), true});
    }
    for (nlohmann::json t : c.value("things", nlohmann::json::array())) {
      const int index = static_cast<int>(things.size());
      t["self"] = index;
      things.push_back(t);
      if (t.value("size", std::string()) == "furniture" && t.value("rests", std::string()) == "floor" &&
          !t.value("hidden", false))
        furniture.push_back(
            {NameOf(t), RectOf(t), t.value("depth", 0), t.value("height", 0.0), false, index});
      if (!t.value("hidden", false)) checked.push_back(t);
    }
    for (nlohmann::json t : c.value("changed", nlohmann::json::array()))
      if (!t.value("hidden", false)) {
        t["self"] = t.value("replaces", -1);  // the other half's drawing of the same thing
        checked.push_back(t);
      }
  }

  const nlohmann::json* Surface(int index) const {
    return index >= 0 && index < static_cast<int>(surfaces.size())
               ? &surfaces[static_cast<std::size_t>(index)]
               : nullptr;
  }
  std::string SurfaceName(const nlohmann::json& surface) const {
    const int f = surface.value("fitting", -1);
    if (f < 0 || f >= static_cast<int>(fittings.size())) return "wall shelf";
    return fittings[static_cast<std::size_t>(f)].value("kind", std::string("fitting"));
  }
};

// The furniture a thing is measured against: what it stands on, else the nearest piece at its depth.
std::optional<Reference> ReferenceFor(const Picture& p, const nlohmann::json& thing) {
  const Rect r = RectOf(thing);
  const std::string rests = thing.value("rests", std::string());
  const int on = thing.value("on", -1);
  auto scaleOf = [](const Furniture& f) { return Reference{f.name, f.rect.h > 0 ? f.stands / f.rect.h : 1}; };
  if (rests == "surface") {
    const nlohmann::json* s = p.Surface(on);
    const int fitting = s ? s->value("fitting", -1) : -1;
    if (fitting >= 0 && fitting < static_cast<int>(p.fittings.size())) {
      const nlohmann::json& f = p.fittings[static_cast<std::size_t>(fitting)];
      auto it = FittingHeight().find(f.value("kind", std::string()));
      if (it != FittingHeight().end())
        return scaleOf({it->first, RectOf(f), 0, f.value("stands", it->second)});
    }
  }
  if (rests == "thing" && on >= 0 && on < static_cast<int>(p.things.size())) {
    const nlohmann::json& t = p.things[static_cast<std::size_t>(on)];
    if (t.value("size", std::string()) == "furniture")
      return scaleOf({NameOf(t), RectOf(t), 0, t.value("height", 0.0)});
  }
  const int depth = thing.value("depth", 0);
  const Furniture* best = nullptr;
  for (const Furniture& f : p.furniture) {
    if (f.depth != depth || (f.thing >= 0 && f.thing == thing.value("self", -1))) continue;
    const double gap = HorizontalGap(f.rect, r);
    // Beside it: near it across the picture and standing about as far back (things on the wall
    // are as far back as the back furniture).
    if (rests != "wall" && std::abs(f.rect.Bottom() - r.Bottom()) > kBesideDepth) continue;
    if (gap <= kBesideGap && (!best || gap < HorizontalGap(best->rect, r))) best = &f;
  }
  if (!best) return std::nullopt;
  return scaleOf(*best);
}

void CheckSizes(const Picture& p, const std::function<void(const std::string&)>& add) {
  for (const nlohmann::json& thing : p.checked) {
    auto most = ClassMost().find(thing.value("size", std::string()));
    if (most == ClassMost().end()) continue;  // buildings and trees are as large as they are
    const std::optional<Reference> ref = ReferenceFor(p, thing);
    if (!ref) continue;
    const double tall = RectOf(thing).h * ref->unitsPerPixel;
    if (tall > most->second)
      add(
          fmt::format("{} ({}) is drawn {:.0f} units tall against the {} beside it; a thing of its size "
                      "class is at most {:.0f}",
                      NameOf(thing), most->first, tall, ref->name, most->second));
  }
}

// Whether the middle of a thing's foot lies behind a fitting or a nearer piece of furniture.
const Furniture* HidesFoot(const Picture& p, const nlohmann::json& thing) {
  const Rect r = RectOf(thing);
  const Rect strip{r.CentreX() - r.w * 0.25, r.Bottom() - 3, r.w * 0.5, 1};
  for (const Furniture& f : p.furniture)
    if (f.rect.Overlaps(strip) && (f.thing < 0 || f.thing != thing.value("self", -1)) &&
        (f.fitting || f.rect.Bottom() > r.Bottom()))
      return &f;
  return nullptr;
}

void CheckResting(const Picture& p, const std::function<void(const std::string&)>& add) {
  const nlohmann::json &floor = p.floor, &wall = p.wall, &water = p.water;
  for (const nlohmann::json& thing : p.checked) {
    const Rect r = RectOf(thing);
    const std::string name = NameOf(thing), rests = thing.value("rests", std::string()),
                      size = thing.value("size", std::string());
    const int on = thing.value("on", -1);
    // A base against the surface under it: not above it, not sunk into it.
    auto onTop = [&](double y, double x0, double x1, const std::string& what) {
      if (y - r.Bottom() > kFloatMost)
        add(fmt::format("{} floats {:.0f} above the {} it stands on", name, y - r.Bottom(), what));
      else if (r.Bottom() - y > kCutMost)
        add(fmt::format("{} cuts {:.0f} into the {} it stands on", name, r.Bottom() - y, what));
      if (r.CentreX() < x0 || r.CentreX() > x1)
        add(fmt::format("{} stands past the end of the {}, on nothing", name, what));
    };
    if (rests == "surface" || rests == "thing") {
      if (size != "hand" && size != "table")
        add(fmt::format("{} is {}-sized; only things held in a hand or standing on a table go on a {}", name,
                        size, rests == "surface" ? "shelf or table top" : "piece of furniture"));
    }
    if (rests == "surface") {
      const nlohmann::json* s = p.Surface(on);
      if (!s) {
        add(fmt::format("{} stands on surface {}, which the picture does not have", name, on));
        continue;
      }
      const std::string what = p.SurfaceName(*s) == "wall shelf" ? "wall shelf" : p.SurfaceName(*s) + " top";
      onTop(s->value("y", 0.0), s->value("x0", 0.0), s->value("x1", 0.0), what);
      if (s->contains("room") && r.h > (*s)["room"].get<double>() + 2)
        add(fmt::format("{} is {:.0f} tall under a shelf {:.0f} above: it cuts into the shelf", name, r.h,
                        (*s)["room"].get<double>()));
    } else if (rests == "thing") {
      if (on < 0 || on >= static_cast<int>(p.things.size()) ||
          !p.things[static_cast<std::size_t>(on)].contains("top")) {
        add(fmt::format("{} stands on a thing that has no top to stand on", name));
        continue;
      }
      const nlohmann::json& under = p.things[static_cast<std::size_t>(on)];
      const Rect u = RectOf(under);
      onTop(under["top"].get<double>(), u.x, u.Right(), NameOf(under));
    } else if (rests == "floor" || rests == "water") {
      const nlohmann::json& band = rests == "floor" ? floor : water;
      const double top = band.value("top", 0.0), bottom = band.value("bottom", 1e9);
      if (r.Bottom() < top - 2 || r.Bottom() > bottom + 2)
        add(fmt::format("{} stands at {:.0f}, off the {} ({:.0f} to {:.0f})", name, r.Bottom(), rests, top,
                        bottom));
      else if (rests == "floor")
        if (const Furniture* f = HidesFoot(p, thing))
          add(fmt::format("{} has its foot behind the {}: it seems to float above it", name, f->name));
    } else if (rests == "wall") {
      if (!thing.value("hangs", false))
        add(fmt::format("{} is on the wall but is nothing that hangs from a nail or a hook", name));
      const double top = wall.value("top", 0.0), bottom = wall.value("bottom", 1e9);
      if (r.y < top - 4 || r.Bottom() > bottom + 4)
        add(fmt::format("{} hangs from {:.0f} to {:.0f}, off the wall ({:.0f} to {:.0f})", name, r.y,
                        r.Bottom(), top, bottom));
    } else {
      add(fmt::format("{} rests on nothing the picture names ('{}')", name, rests));
    }
  }
}

template <typename Check>
void ForEachComposition(const LintContext& context, FindingList& findings, Check check) {
  const tables::TableData* table = context.content.Find("Level_Item");
  if (context.assetRoot.empty() || table == nullptr) return;
  const AssetTree tree(context.assetRoot);
  for (const tables::TableRow& row : table->rows) {
    const std::int64_t id = table->Int(row, "PrefabItemId");
    const nlohmann::json meta = tree.Meta(fmt::format("meta/FindLevel/find_{}.json", id));
    if (!meta.is_object()) continue;  // level-pictures reports a missing one
    if (!meta.contains("composition")) {
      findings.Add("Level_Item", row.sourceRow, "PrefabItemId",
                   fmt::format("level {}: its picture's metadata says nothing of its composition", id));
      continue;
    }
    const Picture picture(meta["composition"]);
    check(picture, [&](const std::string& message) {
      findings.Add("Level_Item", row.sourceRow, "PrefabItemId", fmt::format("level {}: {}", id, message));
    });
  }
}

}  // namespace

void CheckPictureSizes(const LintContext& context, FindingList& findings) {
  ForEachComposition(context, findings, CheckSizes);
}

void CheckPictureResting(const LintContext& context, FindingList& findings) {
  ForEachComposition(context, findings, CheckResting);
}

}  // namespace contentlint
