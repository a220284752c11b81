/*
 * Builds a scene by drawing catalog art at random, trying positions for it and keeping the first
 * that passes the overlap and visibility tests. Compose runs the placers in an order set by the
 * theme over one growing list, and each placer checks its candidates against what that list
 * already holds. At the end the list is sorted back to front and its supporter links are
 * renumbered. The set of used files outlives a call, so later draws from the same composer still
 * prefer other art. Placers give up after a fixed number of tries, so a scene can hold fewer
 * objects than asked for.
 */
#include "SceneComposer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The period is tested before the place, so even Rest::Any turns away art from outside it.
bool SceneComposer::Takes(Rest rest, const ArtItem& item) {
  if (!item.InPeriod()) return false;
  if (rest == Rest::Surface) return item.StandsOnSurfaces();
  if (rest == Rest::Floor) return item.size != "hand";
  if (rest == Rest::Wall) return item.hangs;
  return true;
}

// Goes through preferred files in their listed order, then a random unused item, then a random
// repeat; null when nothing fits. The file is marked used here, at the draw, so an item that later
// finds no room still counts as used.
const ArtItem* SceneComposer::Draw(const std::string& category, Rng& rng, const std::string& avoid,
                                   Rest rest) {
  const auto& items = catalog_.Category(category);
  if (items.empty()) return nullptr;
  auto allowed = [&](const ArtItem& item) { return (letters_ || !item.letters) && Takes(rest, item); };
  for (const auto& file : preferred_)
    for (const auto& item : items)
      if (item.file == file && !used_.count(file) && file != avoid && allowed(item)) {
        used_.insert(file);
        return &item;
      }
  // Prefer art not used yet, so a scene does not repeat itself.
  std::vector<const ArtItem*> fresh;
  for (const auto& item : items)
    if (!used_.count(item.file) && item.file != avoid && allowed(item) && library_.Has(item.file))
      fresh.push_back(&item);
  // Everything suitable has been used, so repeats are let in. The avoided file, the letters rule
  // and the place's own rule still hold.
  if (fresh.empty())
    for (const auto& item : items)
      if (item.file != avoid && allowed(item) && library_.Has(item.file)) fresh.push_back(&item);
  if (fresh.empty()) return nullptr;
  const ArtItem* pick = rng.Pick(fresh);
  used_.insert(pick->file);
  return pick;
}

// Chooses the category first and the item second, so a category with 3 unused items is as likely
// as one with 30. The category argument is left untouched when none has anything to offer. Draw
// also asks the library for the file, which offers does not, so null can still come back after a
// category was chosen.
const ArtItem* SceneComposer::DrawAny(const std::vector<std::string>& categories, Rng& rng,
                                      std::string& category, Rest rest) {
  // From the categories that still have art this scene has not used, so it repeats itself last.
  auto offers = [&](const std::string& c, bool freshOnly) {
    for (const auto& item : catalog_.Category(c))
      if ((!freshOnly || !used_.count(item.file)) && (letters_ || !item.letters) && Takes(rest, item))
        return true;
    return false;
  };
  std::vector<const std::string*> fresh;
  for (const auto& c : categories)
    if (offers(c, true)) fresh.push_back(&c);
  if (fresh.empty())
    for (const auto& c : categories)
      if (offers(c, false)) fresh.push_back(&c);
  if (fresh.empty()) return nullptr;
  category = *rng.Pick(fresh);
  return Draw(category, rng, "", rest);
}

// Runs from 0.72 at the floor's far edge to 1.10 at groundY, and is clamped outside that range.
// With floorY 400 and groundY 700, a base at 550 gives t = 0.5 and a scale of 0.91. The minimum
// divisor of 1 covers a floor with no depth.
float SceneComposer::DepthScale(const BackdropInfo& info, float baseY) const {
  float t = std::clamp((baseY - info.floorY) / std::max(1.f, info.groundY - info.floorY), 0.f, 1.f);
  return 0.72f + 0.38f * t;
}

// Turns a base point into a box; the depth and supporter are left for the caller to set. scale_ is
// multiplied in here, so callers must pass a scale without it.
SceneObject SceneComposer::Stand(const ArtItem& item, const std::string& category, float cx, float baseY,
                                 float scale, Support support) {
  SceneObject o;
  o.art = item;
  o.category = category;
  o.support = support;
  scale *= scale_;
  const float height = ClassHeight(item);
  float h = height * scale, w = h * library_.Aspect(item.file);
  // A class height of 100 at scale 1 with aspect 4 would be 400 wide; it becomes 220 wide and 55
  // high, keeping its proportions.
  if (w > height * 2.2f * scale) {  // very wide art: keep it to a sane width
    w = height * 2.2f * scale;
    h = w / library_.Aspect(item.file);
  }
  o.box = {cx - w / 2, baseY - h, w, h};
  return o;
}

// Undoes Stand to recover the scale passed to it. scale_ is divided out because the result goes
// back into Stand, which would otherwise apply it twice. The 2.2 limit must match the one in
// Stand.
float SceneComposer::ScaleOf(const SceneObject& o) const {
  const float height = ClassHeight(o.art), aspect = library_.Aspect(o.art.file);
  // Very wide art was stood by its width (see Stand).
  const float drawn = aspect > 2.2f ? height * 2.2f / aspect : height;
  return o.box.h / std::max(1.f, drawn * scale_);
}

// A floor thing whose foot is behind a fitting that is painted before it would show through it;
// one whose foot a nearer fitting or piece of furniture hides would seem to float above it.
bool SceneComposer::BehindFitting(const BackdropInfo& info, const SceneObject& o, float baseY) {
  // Needs o.depth already set: only fittings painted before the object count here, and only when
  // they reach more than 4 pixels below its base.
  for (const Fitting& f : info.fittings)
    if (f.kind != Fitting::Kind::Lamp && f.depth <= o.depth && f.y + f.h > baseY + 4 &&
        o.box.Overlaps({f.x, f.y, f.w, f.h}))
      return true;
  return FootHidden(info, {}, o);
}

// Tests a thin strip at the foot rather than the whole box, so upper parts may be covered. A box
// 100 wide at x 100 with its bottom at 500 gives a strip from x 120 to 180 and y 497 to 499.
// Fittings count at any depth here, lamps excepted.
bool SceneComposer::FootHidden(const BackdropInfo& info, const std::vector<SceneObject>& placed,
                               const SceneObject& o) {
  const float cx = o.box.x + o.box.w / 2, foot = o.box.Bottom() - 3;
  const Box strip{cx - o.box.w * 0.3f, foot, o.box.w * 0.6f, 2};
  for (const Fitting& f : info.fittings)
    if (f.kind != Fitting::Kind::Lamp && strip.Overlaps({f.x, f.y, f.w, f.h})) return true;
  for (const SceneObject& p : placed)
    if (p.support == Support::Floor && p.art.size == "furniture" && p.box.Bottom() > o.box.Bottom() &&
        strip.Overlaps(p.box))
      return true;
  return false;
}

// Measures overlap against the smaller box, so a small thing cannot vanish behind a big one. At
// 0.12, boxes of 10000 and 2000 square pixels may share at most 240. Wall things are ignored, as
// floor things may stand in front of them.
bool SceneComposer::Free(const std::vector<SceneObject>& placed, const Box& box, float allowed) const {
  for (const auto& o : placed) {
    if (o.support == Support::Wall) continue;
    float overlap = box.OverlapArea(o.box);
    if (overlap > allowed * std::min(box.Area(), o.box.Area())) return false;
  }
  return true;
}

void SceneComposer::PlaceFloor(std::vector<SceneObject>& out, const std::vector<std::string>& categories,
                               int n, const BackdropInfo& info, int width, Rng& rng) {
  for (int i = 0; i < n; ++i) {
    std::string category;
    const ArtItem* item = DrawAny(categories, rng, category, Rest::Floor);
    // Each failed item below just uses up its turn, but an empty draw ends the whole call.
    if (!item) return;
    for (int attempt = 0; attempt < 30; ++attempt) {
      // Trees and the like stand at the back of the ground, by the houses, not in the viewer's face.
      const float far =
          item->size == "building" ? info.floorY + (info.groundY - info.floorY) * 0.35f : info.groundY - 14;
      float baseY = rng.Uniform(info.floorY + 10, far);
      SceneObject o = Stand(*item, category, rng.Uniform(60, width - 60.f), baseY, DepthScale(info, baseY),
                            Support::Floor);
      if (o.box.x < 8 || o.box.Right() > width - 8 || o.box.y < 8) continue;
      if (!Free(out, o.box, 0.12f)) continue;
      // Must come before BehindFitting, which compares this depth with those of the fittings.
      o.depth = info.FloorDepth(baseY);
      if (BehindFitting(info, o, baseY) || FootHidden(info, out, o)) continue;
      // Nor may it stand in front of the foot of furniture already there.
      bool hides = false;
      // The reverse of the test above: the new piece is passed as the only placed object, to see
      // whether it would cover the foot of a floor thing further back.
      for (const SceneObject& p : out)
        if (p.support == Support::Floor && o.art.size == "furniture" && p.box.Bottom() < o.box.Bottom() &&
            FootHidden(info, {o}, p))
          hides = true;
      if (hides) continue;
      o.mirror = rng.Chance(0.3f);
      out.push_back(o);
      break;
    }
  }
}

void SceneComposer::PlaceOnSurfaces(std::vector<SceneObject>& out, const std::vector<std::string>& categories,
                                    int n, const BackdropInfo& info, Rng& rng) {
  // Surfaces: the backdrop's shelves and fittings and the tops of furniture placed so far.
  struct Spot {
    float x0, x1, y, room;
    int supporter, depth, surface;
  };
  // Built once per call, so furniture added since the last call is picked up. Supporters are
  // stored as indexes into out, which stay right because this method only appends.
  std::vector<Spot> spots;
  for (size_t k = 0; k < info.shelves.size(); ++k) {
    const Shelf& s = info.shelves[k];
    spots.push_back({s.x0, s.x1, s.y, s.room, -1, std::clamp(s.depth, 0, 2), static_cast<int>(k)});
  }
  // A negative surface marks art with no usable top. Otherwise it is a fraction of the box height:
  // y 300, height 200 and surface 0.1 put the top at 320. The ends are trimmed by 12% each, and
  // the huge room means no height limit.
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].art.surface >= 0 && out[i].support == Support::Floor)
      spots.push_back({out[i].box.x + out[i].box.w * 0.12f, out[i].box.Right() - out[i].box.w * 0.12f,
                       out[i].box.y + out[i].box.h * out[i].art.surface, 1e9f, static_cast<int>(i),
                       out[i].depth, -1});
  if (spots.empty() || categories.empty()) return;
  for (int i = 0; i < n; ++i) {
    std::string category;
    const ArtItem* item = DrawAny(categories, rng, category, Rest::Surface);
    if (!item) return;
    for (int attempt = 0; attempt < 30; ++attempt) {
      const Spot& s = spots[static_cast<size_t>(rng.Range(0, static_cast<int>(spots.size())))];
      // At the scale of the furniture it stands on; a wall shelf at the scale of its depth.
      const int fitting = s.surface >= 0 ? info.shelves[static_cast<size_t>(s.surface)].fitting : -1;
      // Stand multiplies by scale_, so a fitting's own scale is divided by it first to come out
      // unchanged. The other two scales expect that multiplication.
      float scale = s.supporter >= 0 ? ScaleOf(out[static_cast<size_t>(s.supporter)])
                    : fitting >= 0   ? info.fittings[static_cast<size_t>(fitting)].Scale() / scale_
                                     : kShelfScale[s.depth];
      SceneObject o = Stand(*item, category, rng.Uniform(s.x0, s.x1), s.y + 2, scale, Support::Shelf);
      // Shrinks what is too tall for the shelf instead of rejecting it: 80 high in a room of 60 at
      // scale 0.9 is stood again at 0.675, about the same centre.
      if (o.box.h > s.room)
        o = Stand(*item, category, o.box.x + o.box.w / 2, s.y + 2, scale * s.room / o.box.h, Support::Shelf);
      if (o.box.x < s.x0 - 10 || o.box.Right() > s.x1 + 10 || o.box.y < 8) continue;
      // Things on a surface may stand a little in front of each other, never inside each other.
      bool clash = false;
      // Compared with shelf things only, since an object is bound to overlap the furniture under
      // it.
      for (const auto& p : out)
        if (p.support == Support::Shelf &&
            p.box.OverlapArea(o.box) > 0.22f * std::min(p.box.Area(), o.box.Area()))
          clash = true;
      if (clash) continue;
      o.supporter = s.supporter;
      o.surface = s.surface;
      o.depth = s.depth;
      o.mirror = rng.Chance(0.3f);
      out.push_back(o);
      break;
    }
  }
}

void SceneComposer::PlaceOnWall(std::vector<SceneObject>& out, const std::string& category, int n,
                                const BackdropInfo& info, int width, Rng& rng) {
  if (info.wallBottom - info.wallTop < 80) return;
  for (int i = 0; i < n; ++i) {
    const ArtItem* item = Draw(category, rng, "", Rest::Wall);
    if (!item) return;
    // Few things hang: two of a kind make a pair, a third a row of copies.
    const auto same = std::count_if(out.begin(), out.end(), [&](const SceneObject& o) {
      return o.support == Support::Wall && o.art.file == item->file;
    });
    if (same >= 2) continue;
    for (int attempt = 0; attempt < 40; ++attempt) {
      // Hung on the back wall: at the scale of the things on the back shelves.
      SceneObject o = Stand(*item, category, rng.Uniform(60, width - 60.f), 0, kShelfScale[0], Support::Wall);
      // The height is the same on every attempt, so trying again could not help.
      if (o.box.h > info.wallBottom - info.wallTop) break;
      // The upper limit stays at least a pixel below wallTop, so the range is not empty when a
      // picture fills the band exactly.
      float top = rng.Uniform(info.wallTop, std::max(info.wallTop + 1, info.wallBottom - o.box.h));
      o.box.y = top;
      if (o.box.x < 10 || o.box.Right() > width - 10) continue;
      bool clash = false;
      for (const auto& b : info.blocked)
        if (o.box.Overlaps({float(b.x), float(b.y), float(b.width), float(b.height)})) clash = true;
      for (const auto& p : out)
        if (p.support == Support::Wall && p.box.Expanded(20).Overlaps(o.box)) clash = true;
      if (clash) continue;
      out.push_back(o);
      break;
    }
  }
}

// The minimum of one or two per group can take a very small count past its target. The height
// argument has no effect.
std::vector<SceneObject> SceneComposer::Compose(const std::string& theme, const BackdropInfo& info, int width,
                                                int height, int count, Rng& rng) {
  (void)height;
  std::vector<SceneObject> out;
  count = std::clamp(count, 1, 160);
  // Counts what was really placed, so later steps make up for items that found no room.
  auto left = [&] { return std::max(0, count - static_cast<int>(out.size())); };
  // What stands on the surfaces of each kind of place.
  std::vector<std::string> small = {"tabletop", "shelf_small"};
  if (theme == "room" || theme == "museum") small.push_back("music");
  if (theme == "teahouse" || theme == "shop" || theme == "warehouse" || theme == "market")
    small.push_back("produce");
  if (theme == "clocktower" || theme == "shop" || theme == "warehouse" || theme == "harbour")
    small.push_back("workbench");
  bool indoor = theme == "room" || theme == "museum" || theme == "teahouse" || theme == "clocktower" ||
                theme == "warehouse" || !Backdrop::IsKnown(theme);
  // Furniture comes first because its tops become surfaces. For a count of 40 with everything
  // placed: 2 furniture, 3 on the wall, 2 animals, 33 * 4 / 5 = 26 on surfaces, then min(7, 6) = 6
  // on the floor. That makes 39, and the closing rounds look for one more.
  if (indoor) {
    PlaceFloor(out, {"furniture"}, std::max(1, count / 20), info, width, rng);
    PlaceOnWall(out, "wall", std::max(1, count / 12), info, width, rng);
    PlaceFloor(out, {"animals"}, std::max(1, count / 20), info, width, rng);
    PlaceOnSurfaces(out, small, left() * 4 / 5, info, rng);
    PlaceFloor(out, {"floor_small", "music", "furniture"}, std::min(left(), count / 6), info, width, rng);
  } else if (theme == "shop") {
    PlaceOnSurfaces(out, small, count * 4 / 5, info, rng);
    PlaceFloor(out, {"floor_small"}, std::max(1, count / 12), info, width, rng);
    PlaceFloor(out, {"animals"}, 1, info, width, rng);
  } else if (theme == "market") {
    PlaceOnWall(out, "facade", 1, info, width, rng);
    PlaceOnSurfaces(out, {"produce"}, count / 2, info, rng);
    PlaceFloor(out, {"street"}, 1, info, width, rng);
    PlaceFloor(out, {"animals"}, std::max(1, count / 12), info, width, rng);
    PlaceOnSurfaces(out, small, count / 6, info, rng);
    PlaceFloor(out, {"market_floor"}, std::min(left(), count / 5), info, width, rng);
  } else if (theme == "harbour") {
    // Boats float on the water band between the far shore and the quay; the rest stands on the quay.
    BackdropInfo water = info;
    // Only this copy changes, so DepthScale sizes boats by their place on the water while quay
    // things still use info.
    water.floorY = info.wallTop + kWaterInset;
    water.groundY = info.wallBottom;
    water.middleY = water.frontY = 1e9f;
    // As many boats as there is art for: two of one boat would read as a copy.
    const auto& boatArt = catalog_.Category("boats");
    const int boats = static_cast<int>(std::count_if(boatArt.begin(), boatArt.end(),
                                                     [](const ArtItem& a) { return Takes(Rest::Floor, a); }));
    PlaceFloor(out, {"boats"}, std::min(boats, std::max(2, count / 10)), water, width, rng);
    PlaceFloor(out, {"harbour"}, std::max(2, count / 8), info, width, rng);
    PlaceFloor(out, {"animals"}, std::max(1, count / 10), info, width, rng);
    PlaceOnSurfaces(out, small, count / 3, info, rng);
    PlaceFloor(out, {"floor_small", "harbour"}, std::min(left(), count / 6), info, width, rng);
  } else {
    PlaceFloor(out, {"street"}, std::max(2, count / 8), info, width, rng);
    PlaceOnWall(out, "facade", std::max(2, count / 8), info, width, rng);
    PlaceFloor(out, {"animals"}, std::max(1, count / 10), info, width, rng);
    PlaceOnSurfaces(out, small, count / 3, info, rng);
    PlaceFloor(out, {"market_floor", "floor_small"}, std::min(left(), count / 5), info, width, rng);
  }
  // Whatever did not find room yet goes onto the surfaces that are left.
  for (int round = 0; round < 5 && left() > 0; ++round) PlaceOnSurfaces(out, small, left(), info, rng);
  // Surfaces full: small things about the floor make up the rest.
  std::vector<std::string> floor = {"floor_small", "music"};
  if (theme == "market" || theme == "street") floor = {"market_floor", "floor_small", "produce"};
  if (theme == "harbour") floor = {"harbour", "floor_small", "workbench"};
  // Each round draws new items for the places still missing, as one call may drop several.
  for (int round = 0; round < 8 && left() > 0; ++round) PlaceFloor(out, floor, left(), info, width, rng);
  // By depth; within one, floor things far to near, things on furniture stay with their furniture.
  std::vector<size_t> order;
  for (size_t i = 0; i < out.size(); ++i) order.push_back(i);
  // Within a depth the offsets put wall things first, then shelf things, then the floor. At depth
  // 0 a cup with its bottom at 480 on a table whose bottom is 600 gets 600.48: after the table,
  // before a chair at 610.
  auto baseOf = [&](size_t i) {
    const SceneObject& o = out[i];
    float depth = 1e7f * static_cast<float>(o.depth);
    if (o.support == Support::Wall) return depth - 1e6f;
    if (o.supporter >= 0)
      return depth + out[static_cast<size_t>(o.supporter)].box.Bottom() + 0.001f * o.box.Bottom();
    if (o.support == Support::Shelf) return depth - 1e5f + o.box.Bottom();
    return depth + o.box.Bottom();
  };
  // Must be stable: a supporter is placed before what stands on it, so equal keys still leave it
  // first.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return baseOf(a) < baseOf(b); });
  std::vector<SceneObject> sorted;
  // Maps old positions to new ones, since supporter is an index into the list. If the order is 2,
  // 0, 1, a supporter of 0 becomes 1.
  std::vector<int> newIndex(out.size());
  for (size_t k = 0; k < order.size(); ++k) newIndex[order[k]] = static_cast<int>(k);
  for (size_t k : order) {
    sorted.push_back(out[k]);
    if (sorted.back().supporter >= 0)
      sorted.back().supporter = newIndex[static_cast<size_t>(sorted.back().supporter)];
  }
  return sorted;
}

// Draws one item and tries up to 60 positions for it, without switching to another. It knows only
// the boxes in taken, so the caller must list whatever is to be kept clear. On failure out is
// unchanged, though the drawn file stays marked as used.
bool SceneComposer::PlaceOnFreeFloor(const std::string& category, const BackdropInfo& info, int width,
                                     const std::vector<Box>& taken, Rng& rng, SceneObject& out) {
  const ArtItem* item = Draw(category, rng, "", Rest::Floor);
  if (!item) return false;
  for (int attempt = 0; attempt < 60; ++attempt) {
    float baseY = rng.Uniform(info.floorY + 10, info.groundY - 14);
    SceneObject o =
        Stand(*item, category, rng.Uniform(60, width - 60.f), baseY, DepthScale(info, baseY), Support::Floor);
    // The footprint includes the shadow, so neither the object nor its shadow may touch a taken
    // box or a fitting other than a lamp.
    Box print = o.Footprint();
    bool clash = false;
    for (const auto& t : taken)
      if (t.Overlaps(print)) clash = true;
    for (const auto& f : info.fittings)
      if (f.kind != Fitting::Kind::Lamp && print.Overlaps({f.x, f.y, f.w, f.h})) clash = true;
    if (clash || FootHidden(info, {}, o)) continue;
    o.depth = info.FloorDepth(baseY);
    out = o;
    return true;
  }
  return false;
}

}  // namespace assetgen
