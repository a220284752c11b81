#include "FindLevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "Backdrop.h"
#include "Composition.h"
#include "ImageOps.h"
#include "SceneComposer.h"
#include "SceneRenderer.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace {

// Everything needed to try differences against one composed scene.
struct Pair {
  std::vector<SceneObject> top, bottom;
  std::vector<SceneObject> base;  // every object as it was before any difference
  std::vector<Difference> diffs;
  std::vector<size_t> changed;  // per difference, the object it changed
  std::vector<bool> used;       // objects already part of (or tried for) a difference

  explicit Pair(const std::vector<SceneObject>& objects)
      : top(objects), bottom(objects), base(objects), used(objects.size(), false) {}

  // Takes a difference back: its object is the same in both halves again.
  void Revert(size_t d) {
    // The object stays marked as used, so later rounds do not pick it again. An added object goes
    // back to hidden in both halves but keeps its place, because removing it would shift the
    // indices in changed.
    size_t i = changed[d];
    top[i] = bottom[i] = base[i];
    diffs.erase(diffs.begin() + static_cast<long>(d));
    changed.erase(changed.begin() + static_cast<long>(d));
  }
};

// Grows a small change evenly on both sides up to the minimum size, then snaps it to whole pixels.
// The result may stick out of the picture; Commit turns such marks down.
Box MarkRect(Box changed, int width, int height) {
  Box r = changed.Expanded(4);
  float grow = std::max(0.f, FindLevelGenerator::kMinSize - r.w);
  r.x -= grow / 2;
  r.w += grow;
  grow = std::max(0.f, FindLevelGenerator::kMinSize - r.h);
  r.y -= grow / 2;
  r.h += grow;
  r.x = std::round(r.x);
  r.y = std::round(r.y);
  r.w = std::ceil(r.w);
  r.h = std::ceil(r.h);
  (void)width;
  (void)height;
  return r;
}

// True if some other object stands on this one. Removing, resizing or swapping it would leave that
// object in the air.
bool Supports(const std::vector<SceneObject>& objects, size_t index) {
  for (const auto& o : objects)
    if (o.supporter == static_cast<int>(index)) return true;
  return false;
}

// Share of the object's footprint that objects drawn after it and nearer fittings cover.
float Covered(const std::vector<SceneObject>& objects, const BackdropInfo& info, size_t index) {
  // Overlaps are simply added, so an area covered twice counts twice and the share can exceed 1.
  // That errs towards rejecting an object. The floor of 1 on the area avoids a division by zero.
  Box print = objects[index].Footprint();
  float covered = 0;
  for (size_t j = index + 1; j < objects.size(); ++j)
    if (!objects[j].hidden) covered += print.OverlapArea(objects[j].box);
  for (const Fitting& f : info.fittings)
    if (f.depth > objects[index].depth) covered += print.OverlapArea({f.x, f.y, f.w, f.h});
  return covered / std::max(1.f, print.Area());
}

// The box of the pixels that differ between two drawings of one object, in its own pixels.
Box ChangedPixels(const Surface& a, const Surface& b) {
  // The limits start inside out, so x1 is still -1 if no pixel differs. Both ends are inclusive,
  // hence the + 1: columns 3 to 7 give a width of 5.
  int x0 = a.Width(), y0 = a.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
    for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
          static_cast<float>(y1 - y0 + 1)};
}

class Differ {
 public:
  Differ(const FindLevelSpec& spec, const BackdropInfo& info, SceneComposer& composer,
         SceneRenderer& renderer, Rng& rng)
      : spec_(spec), info_(info), composer_(composer), renderer_(renderer), rng_(rng) {}

  bool TryAdd(Pair& pair, const std::string& kind) {
    if (kind == "added") return TryAdded(pair);
    std::vector<size_t> candidates;
    for (size_t i = 0; i < pair.top.size(); ++i)
      if (!pair.used[i] && !pair.top[i].hidden) candidates.push_back(i);
    if (candidates.empty()) return false;
    size_t i = rng_.Pick(candidates);
    const SceneObject& base = pair.top[i];
    Box print = base.Footprint();
    if (print.w < 36 || print.h < 36 || print.w > 340 || print.h > 340) return false;
    if (Covered(pair.top, info_, i) > 0.12f) return false;
    bool supports = Supports(pair.top, i);
    if (supports && kind != "recoloured") return false;
    SceneObject changed = base;
    if (kind == "removed") {
      changed.hidden = true;
    } else if (kind == "recoloured") {
      changed.hue = rng_.Uniform(100, 160) * (rng_.Chance(0.5f) ? 1.f : -1.f);
      Surface before = renderer_.ObjectImage(base), after = renderer_.ObjectImage(changed);
      float least = spec_.subtlety <= 1 ? 70.f : 45.f;  // a bold recolour swaps the colour outright
      if (ImageOps::Colourfulness(before) < 0.3f || ImageOps::MeanDelta(before, after) < least) return false;
    } else if (kind == "mirrored") {
      if (base.art.symmetric) return false;
      changed.mirror = !changed.mirror;
      if (ImageOps::MeanDelta(renderer_.ObjectImage(base), renderer_.ObjectImage(changed)) < 45) return false;
    } else if (kind == "part") {
      // One part of the object changes colour: the colour most of it shares, if that is a part.
      Surface before = renderer_.ObjectImage(base);
      float share = 0, hue = ImageOps::CommonHue(before, share);
      if (share < 0.08f || share > 0.6f) return false;
      changed.partOf = hue;
      changed.partHue = rng_.Uniform(90, 150) * (rng_.Chance(0.5f) ? 1.f : -1.f);
      Surface after = renderer_.ObjectImage(changed);
      Box part = ChangedPixels(before, after);
      if (part.w < 10 || part.h < 10) return false;
      part.x += std::round(base.box.x);
      part.y += std::round(base.box.y);
      return Commit(pair, i, changed, kind, part);
    } else if (kind == "shaded") {
      changed.shade = rng_.Chance(0.5f) ? 0.66f : 1.4f;
      if (ImageOps::MeanDelta(renderer_.ObjectImage(base), renderer_.ObjectImage(changed)) < 30) return false;
    } else if (kind == "resized") {
      bool bold = spec_.subtlety == 1;
      float f = rng_.Chance(0.5f) ? (bold ? 1.35f : 1.22f) : (bold ? 0.7f : 0.8f);
      // A thing grows only within its size class, so a cup never turns into a vase.
      // nor past the shelf above it.
      const bool tooTall = composer_.ClassHeight(base.art) * f > composer_.Band(base.art).max;
      const bool underShelf = base.surface >= 0 && base.supporter < 0 &&
                              base.box.h * f > info_.shelves[static_cast<size_t>(base.surface)].room;
      if (f > 1 && (tooTall || underShelf)) f = bold ? 0.7f : 0.8f;
      float cx = base.box.x + base.box.w / 2, bottom = base.box.Bottom();
      changed.box = {cx - base.box.w * f / 2, bottom - base.box.h * f, base.box.w * f, base.box.h * f};
    } else if (kind == "swapped") {
      const Rest rest = base.support == Support::Shelf   ? Rest::Surface
                        : base.support == Support::Floor ? Rest::Floor
                                                         : Rest::Wall;
      const ArtItem* other = composer_.Draw(base.category, rng_, base.art.file, rest);
      if (!other) return false;
      float cx = base.box.x + base.box.w / 2, bottom = base.box.Bottom();
      changed = composer_.Stand(*other, base.category, cx, bottom, composer_.ScaleOf(base), base.support);
      changed.supporter = base.supporter;
      changed.surface = base.surface;
      changed.depth = base.depth;
      changed.box.y = base.support == Support::Wall ? base.box.y : changed.box.y;
    } else {
      return false;
    }
    if (!StillRests(changed)) return false;
    Box rect = print;
    if (!changed.hidden) rect = rect.Union(changed.Footprint());
    return Commit(pair, i, changed, kind, rect);
  }

 private:
  // A grown or swapped thing still hangs on the wall, fits under the shelf above it and is no
  // taller than its size class.
  bool StillRests(const SceneObject& o) const {
    if (o.hidden) return true;
    if (o.support == Support::Wall)
      return o.box.y >= info_.wallTop - 1 && o.box.Bottom() <= info_.wallBottom + 1;
    if (o.surface >= 0 && o.supporter < 0 && o.box.h > info_.shelves[static_cast<size_t>(o.surface)].room)
      return false;
    return composer_.ScaleOf(o) * composer_.ClassHeight(o.art) <= composer_.Band(o.art).max * 1.25f;
  }

  // Puts a new thing on free floor, clear of every object and existing mark. It is first appended
  // hidden to both halves, which keeps the lists parallel and gives Revert a state to return to;
  // Commit then shows it in the bottom half. If Commit refuses, all four lists are cut back.
  bool TryAdded(Pair& pair) {
    std::vector<Box> taken;
    for (const auto& o : pair.top) taken.push_back(o.Footprint().Expanded(4));
    for (const auto& d : pair.diffs) taken.push_back(d.rect.Expanded(FindLevelGenerator::kGap));
    const char* category = rng_.Chance(0.5f) ? "animals" : "floor_small";
    SceneObject added;
    if (!composer_.PlaceOnFreeFloor(category, info_, spec_.width, taken, rng_, added)) return false;
    SceneObject absent = added;
    absent.hidden = true;
    pair.top.push_back(absent);
    pair.bottom.push_back(absent);
    pair.base.push_back(absent);
    pair.used.push_back(false);
    if (Commit(pair, pair.top.size() - 1, added, "added", added.Footprint())) return true;
    pair.top.pop_back();
    pair.bottom.pop_back();
    pair.base.pop_back();
    pair.used.pop_back();
    return false;
  }

  // The last gate for every kind: the mark must lie inside the margin and keep its distance from
  // the others. Nothing is changed before both checks pass.
  bool Commit(Pair& pair, size_t index, const SceneObject& changed, std::string kind, Box changedBox) {
    Box rect = MarkRect(changedBox, spec_.width, spec_.height);
    if (!rect.Inside(static_cast<float>(spec_.width), static_cast<float>(spec_.height),
                     FindLevelGenerator::kEdgeMargin))
      return false;
    for (const auto& d : pair.diffs)
      if (d.rect.Expanded(FindLevelGenerator::kGap).Overlaps(rect)) return false;
    // Half the time the change is in the top half; the kind is named as seen from top to bottom.
    if (kind != "added" && rng_.Chance(0.5f)) {
      pair.top[index] = changed;
      // Something missing from the top half appears when going from top to bottom, so it is
      // reported as added.
      if (kind == "removed") kind = "added";
    } else {
      pair.bottom[index] = changed;
    }
    pair.used[index] = true;
    // This number is provisional: after a Revert a new difference can get one already in use.
    // Generate renumbers them at the end.
    pair.diffs.push_back({static_cast<int>(pair.diffs.size()) + 1, kind, rect});
    pair.changed.push_back(index);
    return true;
  }

  const FindLevelSpec& spec_;
  const BackdropInfo& info_;
  SceneComposer& composer_;
  SceneRenderer& renderer_;
  Rng& rng_;
};

// Whether a change shows: enough pixels in its mark differ clearly. A bold level asks twice as many.
bool Visible(const Surface& a, const Surface& b, const Box& r, int subtlety) {
  PixelBox box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
  int changed = ImageOps::CountChanged(a, b, box, 28);
  // A 60 x 60 mark needs 180 changed pixels, or 360 on a bold level; small marks need at least
  // 150.
  float needed = std::max(150.f, r.Area() * 0.05f) * (subtlety <= 1 ? 2.f : 1.f);
  return changed >= needed;
}

}  // namespace

FindLevelResult FindLevelGenerator::Generate(const FindLevelSpec& spec) {
  Rng rng(Rng::Mix(spec.seed, "find"));
  Surface scratch(spec.width, spec.height);
  Rng backdropRng(Rng::Mix(spec.seed, "backdrop"));
  BackdropInfo info = Backdrop::Paint(spec.theme, scratch, backdropRng);
  SceneComposer composer(catalog_, library_);
  composer.Prefer(spec.picks);
  composer.AllowLetters(spec.letters);
  SceneRenderer renderer(library_);
  renderer.SetLight(SceneLight::From(info, spec.width, spec.height));
  std::vector<SceneObject> objects =
      composer.Compose(spec.theme, info, spec.width, spec.height, spec.objects, rng);

  Pair pair(objects);
  Differ differ(spec, info, composer, renderer, rng);
  // Bold changes (a thing gone, a colour swapped) for a chapter's first games, subtle ones
  // (a part recoloured, a shade shifted, a thing turned) later; the last rounds take any kind.
  static const std::vector<std::string> kBold = {"removed", "added", "recoloured", "swapped", "resized"};
  static const std::vector<std::string> kMixed = {"removed", "added",    "recoloured", "swapped",
                                                  "resized", "mirrored", "part",       "shaded"};
  static const std::vector<std::string> kSubtle = {"part",    "shaded", "mirrored",
                                                   "resized", "part",   "swapped"};
  const std::vector<std::string>& graded = spec.subtlety <= 1 ? kBold : spec.subtlety == 2 ? kMixed : kSubtle;
  FindLevelResult result;
  for (int round = 0; round < 6; ++round) {
    const std::vector<std::string>& kinds = round < 4 ? graded : kMixed;
    for (int attempt = 0; attempt < 400 && static_cast<int>(pair.diffs.size()) < spec.differences;
         ++attempt) {
      // Prefer kinds not used yet, so a picture mixes them.
      std::string kind = rng.Pick(kinds);
      bool seen = std::any_of(pair.diffs.begin(), pair.diffs.end(),
                              [&](const Difference& d) { return d.kind == kind; });
      if (seen && attempt < 200 && rng.Chance(0.7f)) continue;
      differ.TryAdd(pair, kind);
    }
    result.top = renderer.Render(spec.theme, spec.width, spec.height, spec.seed, pair.top);
    result.bottom = renderer.Render(spec.theme, spec.width, spec.height, spec.seed, pair.bottom);
    // A change that does not show (say, lost in a dark corner) is taken back; the next round tries others.
    bool weak = false;
    for (size_t d = pair.diffs.size(); d-- > 0;)
      if (!Visible(result.top, result.bottom, pair.diffs[d].rect, spec.subtlety)) {
        pair.Revert(d);
        weak = true;
      }
    if (!weak) break;
    if (round == 5) {  // out of rounds: the pictures must match what is left
      result.top = renderer.Render(spec.theme, spec.width, spec.height, spec.seed, pair.top);
      result.bottom = renderer.Render(spec.theme, spec.width, spec.height, spec.seed, pair.bottom);
    }
  }
  for (size_t d = 0; d < pair.diffs.size(); ++d) pair.diffs[d].groupIndex = static_cast<int>(d) + 1;
  if (static_cast<int>(pair.diffs.size()) < spec.differences)
    platform::Log::Warning("assetgen: {}: placed {} of {} differences", spec.name, pair.diffs.size(),
                           spec.differences);
  result.differences = pair.diffs;
  result.objectCount = static_cast<int>(objects.size());
  result.composition = Composition::Describe(info, pair.top, pair.bottom);
  return result;
}

nlohmann::json FindLevelGenerator::Metadata(const FindLevelSpec& spec, const FindLevelResult& result) {
  nlohmann::json diffs = nlohmann::json::array();
  for (const auto& d : result.differences) {
    float cx = d.rect.x + d.rect.w / 2, cy = d.rect.y + d.rect.h / 2;
    diffs.push_back({{"groupIndex", d.groupIndex},
                     {"kind", d.kind},
                     {"rect", {{"x", d.rect.x}, {"y", d.rect.y}, {"width", d.rect.w}, {"height", d.rect.h}}},
                     {"anchored", {{"x", cx - spec.width / 2.f}, {"y", spec.height / 2.f - cy}}}});
  }
  return {{"id", spec.id},
          {"name", spec.name},
          {"theme", spec.theme},
          {"width", spec.width},
          {"height", spec.height},
          {"top", TopAddress(spec.name)},
          {"bottom", BottomAddress(spec.name)},
          {"objects", result.objectCount},
          {"differences", diffs},
          {"composition", result.composition}};
}

}  // namespace assetgen
