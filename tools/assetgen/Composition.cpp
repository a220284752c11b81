/*
 * Turns a composed scene into one JSON object. Describe walks the backdrop's fittings and shelves,
 * then the objects of the top half, and adds the bottom half's objects that differ from their
 * partner at the same index. References between entries are plain array positions, so the output
 * arrays must keep the order of the input vectors.
 */
#include "Composition.h"

#include "SceneComposer.h"

namespace assetgen {

const char* Composition::KindName(Fitting::Kind kind) {
  switch (kind) {
    case Fitting::Kind::Bookcase:
      return "bookcase";
    case Fitting::Kind::Table:
      return "table";
    case Fitting::Kind::Counter:
      return "counter";
    case Fitting::Kind::Crate:
      return "crate";
    case Fitting::Kind::Bench:
      return "bench";
    case Fitting::Kind::Barrel:
      return "barrel";
    case Fitting::Kind::Lamp:
      return "lamp";
  }
  return "?";
}

nlohmann::json Composition::Rect(const Box& b) {
  return {{"x", b.x}, {"y", b.y}, {"width", b.w}, {"height", b.h}};
}

namespace {

nlohmann::json Thing(const SceneObject& o) {
  // The first match wins: a boat is reported as on water even if it has a supporter, and a wall
  // thing stays "wall" whatever else is set.
  const char* rests = o.support == Support::Wall    ? "wall"
                      : o.category == "boats"       ? "water"
                      : o.supporter >= 0            ? "thing"
                      : o.support == Support::Shelf ? "surface"
                                                    : "floor";
  nlohmann::json j = {{"art", o.art.file},      {"size", o.art.size},
                      {"height", o.art.height}, {"rect", Composition::Rect(o.box)},
                      {"depth", o.depth},       {"rests", rests}};
  // The index points into the things array when there is a supporter, otherwise into surfaces.
  if (o.supporter >= 0)
    j["on"] = o.supporter;
  else if (o.support == Support::Shelf)
    j["on"] = o.surface;
  // The art's surface is a fraction of its height from the top: box y 300, height 80 and surface
  // 0.25 give 320.
  if (o.art.surface >= 0) j["top"] = o.box.y + o.box.h * o.art.surface;  // where things stand on it
  if (o.hidden) j["hidden"] = true;
  if (o.art.hangs) j["hangs"] = true;
  return j;
}

// Hue, shade and mirroring are not compared, so a thing that is only recoloured does not count as
// changed. Exact float comparison works because an untouched object is a plain copy in both
// halves.
bool Same(const SceneObject& a, const SceneObject& b) {
  return a.art.file == b.art.file && a.hidden == b.hidden && a.box.x == b.box.x && a.box.y == b.box.y &&
         a.box.w == b.box.w && a.box.h == b.box.h;
}

}  // namespace

nlohmann::json Composition::Describe(const BackdropInfo& info, const std::vector<SceneObject>& top,
                                     const std::vector<SceneObject>& bottom) {
  nlohmann::json fittings = nlohmann::json::array(), surfaces = nlohmann::json::array(),
                 things = nlohmann::json::array(), changed = nlohmann::json::array();
  for (const Fitting& f : info.fittings)
    fittings.push_back({{"kind", KindName(f.kind)},
                        {"rect", Rect({f.x, f.y, f.w, f.h})},
                        {"depth", f.depth},
                        {"stands", f.stands}});
  for (const Shelf& s : info.shelves) {
    nlohmann::json j = {{"x0", s.x0}, {"x1", s.x1}, {"y", s.y}, {"depth", s.depth}, {"fitting", s.fitting}};
    // A shelf with nothing above it keeps the huge default of 1e9, and the key is then left out.
    if (s.room < 1e8f) j["room"] = s.room;
    surfaces.push_back(j);
  }
  // Hidden objects are written too; skipping them would shift the positions that "on" and
  // "replaces" refer to.
  for (const SceneObject& o : top) things.push_back(Thing(o));
  for (size_t i = 0; i < bottom.size() && i < top.size(); ++i)
    if (!Same(top[i], bottom[i])) {
      nlohmann::json j = Thing(bottom[i]);
      j["replaces"] = i;
      changed.push_back(j);
    }
  nlohmann::json out = {{"floor", {{"top", info.floorY}, {"bottom", info.groundY}}},
                        {"wall", {{"top", info.wallTop}, {"bottom", info.wallBottom}}},
                        {"fittings", fittings},
                        {"surfaces", surfaces},
                        {"things", things},
                        {"changed", changed}};
  // The water band is written only if the top list holds a boat, and one is enough.
  for (const SceneObject& o : top)
    if (o.category == "boats") {
      out["water"] = {{"top", info.wallTop + SceneComposer::kWaterInset}, {"bottom", info.wallBottom}};
      break;
    }
  return out;
}

}  // namespace assetgen
