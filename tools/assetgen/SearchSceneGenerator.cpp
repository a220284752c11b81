#include "SearchSceneGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Backdrop.h"
#include "Composition.h"
#include "HandStyle.h"
#include "ImageOps.h"
#include "Paint.h"
#include "SceneRenderer.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace {

constexpr float kScale = 1.9f;       // search pictures are zoomed into, so things are drawn larger
constexpr float kMaxHeight = 240.f;  // fits under the next shelf
constexpr float kHardScale = 0.65f;  // hard elements are drawn smaller, between 0.55 and 0.8 of plain
// Greatest step either way from kHardScale: 0.65 - 0.15 = 0.5 up to 0.65 + 0.15 = 0.8.
constexpr float kHardSpread = 0.15f;

struct Token {
  int group = -1;  // -1: a filler
  int grade = 1;
};

// A shelf, a top or a stretch of floor, filled from the left. On shelves and tops the scenery keeps a
// cursor of its own: a game shows one element of a dozen groups or so, so the shelves must be full
// without the elements, which stand in front of the scenery where they meet it.
struct Lane {
  float x0, x1, y, cursor;
  float room = 1e9f;   // free height above it (under the next shelf)
  bool floor = false;  // a stretch of floor, not a shelf or top
  float scenery = 0;   // the scenery's cursor (shelves and tops)
  float filled = 0;    // the length scenery stands on so far
  float Fill() const { return filled / std::max(1.f, x1 - x0); }
};

constexpr float kSurfaceFill = 0.72f;  // scenery tops every shelf and top up to this share of its length
constexpr float kFloorFill = 0.4f;     // and every stretch of floor up to this, so the floor stays a floor

std::vector<const ArtItem*> Pool(const ArtCatalog& catalog, ClipArtLibrary& library,
                                 const std::vector<std::string>& categories) {
  std::vector<const ArtItem*> pool;
  std::set<std::string> seen;
  for (const auto& c : categories)
    for (const auto& item : catalog.Category(c)) {
      // Art with letters gives its place to its stand-in, so the other groups keep theirs.
      const ArtItem* use = &item;
      if (item.letters && !item.plain.empty())
        if (const ArtItem* plain = catalog.Find(item.plain)) use = plain;
      // Things to find stand on shelves and about the floor: nothing larger than a floor thing.
      if (!use->InPeriod() || !(use->StandsOnSurfaces() || use->size == "floor")) continue;
      if (seen.insert(use->file).second && library.Has(use->file)) pool.push_back(use);
    }
  return pool;
}

// Gives the drawn size at position 0, 0; callers set the position. The factor is applied after the
// height cap and also scales the width cap, so a hard element shrinks even when its art hits a
// limit. With height 150 and aspect 2 at factor 1, 285 is cut to 240, the width of 480 is cut to
// 300 and the height becomes 150.
Box Sized(const ArtItem& item, ClipArtLibrary& library, float factor) {
  float h = std::min(item.height * kScale, kMaxHeight) * factor;
  float w = h * library.Aspect(item.file);
  if (w > 300 * factor) {
    w = 300 * factor;
    h = w / library.Aspect(item.file);
  }
  return {0, 0, std::round(w), std::round(h)};
}

// Turns the sprite about the middle of its box: the origin moves there first, and the sprite is
// then drawn half its size up and left. Save and restore keep the turn from reaching later
// drawing.
void DrawRotated(cairo_t* cr, const Surface& sprite, const Box& rect, float degrees) {
  cairo_save(cr);
  cairo_translate(cr, rect.x + rect.w / 2, rect.y + rect.h / 2);
  cairo_rotate(cr, -degrees * M_PI / 180.0);  // counter-clockwise on screen, y down
  cairo_set_source_surface(cr, sprite.Get(), -rect.w / 2, -rect.h / 2);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

bool SearchSceneGenerator::PlainOutline(const Outline& outline) {
  return outline.Solidity() >= kPlainSolidity ||
         (outline.Solidity() >= kBoxSolidity && outline.Extent() >= kBoxExtent);
}

SearchSceneResult SearchSceneGenerator::Generate(const SearchSceneSpec& spec) {
  SearchSceneResult result;
  Rng rng(Rng::Mix(spec.seed, "search"));
  result.picture = Surface(spec.width, spec.height);
  Rng backdropRng(Rng::Mix(spec.seed, "backdrop"));
  BackdropInfo info = Backdrop::Paint(spec.theme, result.picture, backdropRng);
  // The elements are drawn above the whole picture, so every fitting goes into the scenery.
  Fittings::PaintDepth(result.picture.Cr(), info, 1);
  Fittings::PaintDepth(result.picture.Cr(), info, 2);
  const SceneLight light = SceneLight::From(info, spec.width, spec.height);

  std::vector<const ArtItem*> pool = Pool(catalog_, library_, spec.categories);
  rng.Shuffle(pool);
  // A thing to find by its silhouette must have an outline that reads: art whose outline is a plain
  // disc or box goes to the scenery, and the next art takes its place.
  std::map<std::string, Outline> outlines;
  for (const ArtItem* item : pool) {
    const Box size = Sized(*item, library_, 1.f);
    outlines[item->file] = ImageOps::MeasureOutline(
        HandStyle::Draw(library_, item->file, static_cast<int>(size.w), static_cast<int>(size.h), light));
  }
  const auto reads = [&](const ArtItem* item) { return !PlainOutline(outlines[item->file]); };
  std::stable_partition(pool.begin(), pool.end(), reads);
  const int readable = static_cast<int>(std::count_if(pool.begin(), pool.end(), reads));
  int groups = std::min<int>({spec.groups, static_cast<int>(pool.size()) - 4, readable});
  if (groups < spec.groups)
    platform::Log::Warning("assetgen: {}: only {} groups possible from the art lists", spec.name, groups);
  std::vector<const ArtItem*> groupArt(pool.begin(), pool.begin() + std::max(0, groups));
  std::vector<const ArtItem*> fillerArt;
  auto addFiller = [&](const ArtItem* item) {
    bool isGroup = std::any_of(groupArt.begin(), groupArt.end(),
                               [&](const ArtItem* g) { return g->file == item->file; });
    // Scenery stands on shelves: nothing larger than a thing about the floor.
    const bool small = item->StandsOnSurfaces() || item->size == "floor";
    if (!isGroup && !item->letters && item->InPeriod() && small && library_.Has(item->file))
      fillerArt.push_back(item);
  };
  for (auto it = pool.begin() + std::max(0, groups); it != pool.end(); ++it) addFiller(*it);
  // Scenery must never look like a thing to find: fillers also come from the furniture-free lists
  // and from the room's own kind of things.
  for (const char* category : {"market_floor", "shelf_small", "workbench"})
    for (const auto& item : catalog_.Category(category)) addFiller(&item);

  for (int g = 0; g < groups; ++g) {
    Box size = Sized(*groupArt[g], library_, 1.f);
    int groupIndex = spec.groupBase + g + 1;
    SearchGroup group{groupIndex,
                      groupArt[g]->file,
                      "Textures/SearchElement/" + spec.name + "_" + std::to_string(groupIndex) + ".png",
                      static_cast<int>(size.w),
                      static_cast<int>(size.h),
                      outlines[groupArt[g]->file],
                      groupArt[g]->name};
    result.sprites[group.silhouette] =
        ImageOps::Silhouette(HandStyle::Draw(library_, group.art, group.width, group.height, light), 4);
    result.groups.push_back(group);
  }

  std::vector<Token> tokens;
  for (int g = 0; g < groups; ++g) {
    for (int k = 0; k < spec.normal; ++k) tokens.push_back({g, 1});
    for (int k = 0; k < spec.difficulty; ++k) tokens.push_back({g, 2});
  }
  rng.Shuffle(tokens);
  // Elements first so each finds room; scenery fills what is left.
  for (int f = 0; f < spec.fillers; ++f) tokens.push_back({-1, 1});

  std::vector<Lane> lanes;
  for (const auto& s : info.shelves) {
    lanes.push_back({s.x0, s.x1, s.y, s.x0 + rng.Uniform(0, 30), s.room, false, s.x0 + rng.Uniform(0, 20)});
    result.surfaces.push_back(s);
    result.surfaceKinds.push_back(
        s.fitting >= 0 ? Composition::KindName(info.fittings[static_cast<size_t>(s.fitting)].kind)
                       : "wall shelf");
  }
  for (float y = info.floorY + 60; y < info.groundY - 20; y += 150)
    lanes.push_back({40, spec.width - 40.f, y, 40 + rng.Uniform(0, 60), 1e9f, true});
  if (lanes.empty()) lanes.push_back({40, spec.width - 40.f, spec.height - 40.f, 40, 1e9f, true});

  SceneRenderer renderer(library_);
  renderer.SetLight(light);
  cairo_t* cr = result.picture.Cr();
  // Room on a lane past the fittings standing in its way (a floor lane behind the table), and past
  // the tops a floor thing would stand in front of: a counter's edge stays in sight.
  auto clearFrom = [&](Lane& lane, float& cursor, float width, float height) {
    for (int k = 0; k < 6; ++k) {
      Box box{cursor, lane.y - height, width, height};
      const Fitting* blocking = nullptr;
      for (const Fitting& f : info.fittings) {
        if (f.kind == Fitting::Kind::Lamp) continue;
        const bool inTheWay = f.depth > 0 && box.OverlapArea({f.x, f.y, f.w, f.h}) > 0.1f * box.Area();
        const bool hidesTop = lane.floor && f.kind != Fitting::Kind::Bookcase && lane.y > f.y + 8 &&
                              box.Overlaps({f.x, f.y - 30, f.w, 60});
        if (inTheWay || hidesTop) blocking = &f;
      }
      if (!blocking) return;
      cursor = blocking->x + blocking->w + 12;
    }
  };
  auto clear = [&](Lane& lane, float width, float height) { clearFrom(lane, lane.cursor, width, height); };
  // A thing on a shelf fits under the shelf above: taller ones are drawn smaller.
  auto fitted = [](const Lane& lane, Box size) {
    if (size.h > lane.room - 6 && lane.room > 20) {
      const float f = (lane.room - 6) / size.h;
      size.w = std::round(size.w * f);
      size.h = std::round(size.h * f);
    }
    return size;
  };
  Surface previewLayer(spec.width, spec.height);
  std::vector<SceneObject> fillers;
  // Scenery takes the first lane with room from a random start; an element the emptiest lane with
  // room, so the things to find spread over every shelf, surface and stretch of floor.
  // Scenery tops up the emptiest lane still short of its share (kSurfaceFill, kFloorFill).
  auto shelfFor = [&](float width) -> Lane* {
    Lane* best = nullptr;
    for (Lane& lane : lanes) {
      const float want = lane.floor ? kFloorFill : kSurfaceFill;
      if (lane.Fill() < want && lane.scenery + width <= lane.x1 &&
          (!best || lane.Fill() / want < best->Fill() / (best->floor ? kFloorFill : kSurfaceFill)))
        best = &lane;
    }
    return best;
  };
  auto place = [&](float width, size_t start, bool emptiest = false) -> Lane* {
    Lane* best = nullptr;
    float bestFill = 2;
    for (size_t k = 0; k < lanes.size(); ++k) {
      Lane& lane = lanes[(start + k) % lanes.size()];
      if (lane.cursor + width > lane.x1) continue;
      if (!emptiest) return &lane;
      float fill = (lane.cursor - lane.x0) / std::max(1.f, lane.x1 - lane.x0);
      if (fill < bestFill) {
        best = &lane;
        bestFill = fill;
      }
    }
    return best;
  };
  auto filler = [&](Lane& lane, float x, float factor) {
    const ArtItem* item = rng.Pick(fillerArt);
    Box size = fitted(lane, Sized(*item, library_, factor));
    SceneObject o;
    o.art = *item;
    o.support = Support::Shelf;
    o.box = {x, lane.y + 2 - size.h, size.w, size.h};
    o.mirror = rng.Chance(0.4f);
    return o;
  };

  // Scenery goes where a shelf, a top or a stretch of floor is short of its share.
  auto addScenery = [&](size_t start) {
    SceneObject probe = filler(lanes[start], 0, rng.Uniform(0.7f, 1.1f));
    for (auto& l : lanes) clearFrom(l, l.scenery, probe.box.w, probe.box.h);
    Lane* lane = shelfFor(probe.box.w + 8);
    if (!lane) return false;
    const Box size = fitted(*lane, probe.box);
    probe.box = {lane->scenery, lane->y + 2 - size.h, size.w, size.h};
    lane->scenery += probe.box.w + rng.Uniform(lane->floor ? 40.f : 4.f, lane->floor ? 160.f : 24.f);
    lane->filled += probe.box.w;
    fillers.push_back(probe);
    return true;
  };

  int itemId = 0;
  for (const Token& t : tokens) {
    size_t start = static_cast<size_t>(rng.Range(0, static_cast<int>(lanes.size())));
    if (t.group < 0) {
      addScenery(start);
      continue;
    }
    const ArtItem& art = *groupArt[t.group];
    float factor = t.grade == 2 ? kHardScale + rng.Uniform(-1.f, 1.f) * kHardSpread : 1.f;
    Box size = Sized(art, library_, factor);
    for (auto& l : lanes) clear(l, size.w, size.h);
    Lane* lane = place(size.w * (t.grade == 2 ? 1.6f : 1.f) + 16, start, true);
    if (!lane) {
      platform::Log::Warning("assetgen: {}: no room left for an element of group {}", spec.name,
                             spec.groupBase + t.group + 1);
      continue;
    }
    size = fitted(*lane, size);
    SearchPlacement p;
    p.itemId = ++itemId;
    p.groupIndex = spec.groupBase + t.group + 1;
    p.grade = t.grade;
    p.rect = {lane->cursor, lane->y - size.h, size.w, size.h};
    if (t.grade == 2) {
      p.rotation = rng.Uniform(15, 40) * (rng.Chance(0.5f) ? 1.f : -1.f);
      p.rect.y += size.h * 0.12f;  // a turned thing leans into the shelf
    }
    p.sprite = "Textures/SearchLevel/" + spec.name + "/element_" + std::to_string(p.itemId) + ".png";
    Surface sprite =
        HandStyle::Draw(library_, art.file, static_cast<int>(size.w), static_cast<int>(size.h), light);
    DrawRotated(previewLayer.Cr(), sprite, p.rect, p.rotation);
    result.sprites[p.sprite] = std::move(sprite);
    lane->cursor += size.w + rng.Uniform(10, 40);
    if (t.grade == 2) {
      // Partly hidden: a scenery object stands in front of part of it.
      SceneObject cover = filler(*lane, p.rect.x + p.rect.w * rng.Uniform(0.35f, 0.55f), 0.75f);
      SearchCover c{cover.box, "Textures/SearchLevel/" + spec.name + "/cover_" +
                                   std::to_string(result.covers.size() + 1) + ".png"};
      result.sprites[c.sprite] = renderer.ObjectImage(cover);
      result.covers.push_back(c);
      lane->cursor = std::max(lane->cursor, cover.box.Right() + rng.Uniform(10, 30));
    }
    result.elements.push_back(p);
  }
  // Scenery beyond the scene's listed elements, until every shelf, top and stretch of floor has its share (one
  // too full for one more thing of the size drawn is left as it is).
  for (int misses = 0; misses < 40;)
    if (!addScenery(static_cast<size_t>(rng.Range(0, static_cast<int>(lanes.size()))))) ++misses;
  for (const auto& o : fillers) renderer.DrawObject(cr, o);
  Paint::WarmLight(cr, info.lightX, info.lightY, std::max(spec.width, spec.height) * 0.7, 0.5);
  Paint::Vignette(cr, spec.width, spec.height, 0.3);
  result.fillerCount = static_cast<int>(fillers.size());
  for (const auto& o : fillers) result.fillers.push_back(o.box);

  result.preview = result.picture.Clone();
  cairo_set_source_surface(result.preview.Cr(), previewLayer.Get(), 0, 0);
  cairo_paint(result.preview.Cr());
  for (const auto& c : result.covers) {
    cairo_set_source_surface(result.preview.Cr(), result.sprites[c.sprite].Get(), std::round(c.rect.x),
                             std::round(c.rect.y));
    cairo_paint(result.preview.Cr());
  }
  return result;
}

nlohmann::json SearchSceneGenerator::Metadata(const SearchSceneSpec& spec, const SearchSceneResult& result) {
  auto rect = [](const Box& b) {
    return nlohmann::json{{"x", b.x}, {"y", b.y}, {"width", b.w}, {"height", b.h}};
  };
  nlohmann::json groups = nlohmann::json::array(), elements = nlohmann::json::array(),
                 covers = nlohmann::json::array();
  for (const auto& g : result.groups)
    groups.push_back(
        {{"groupIndex", g.groupIndex},
         {"art", g.art},
         {"silhouette", g.silhouette},
         {"width", g.width},
         {"height", g.height},
         {"name", g.name},
         {"outline", {{"area", g.outline.area}, {"hull", g.outline.hull}, {"box", g.outline.box}}}});
  for (const auto& e : result.elements)
    elements.push_back({{"itemId", e.itemId},
                        {"groupIndex", e.groupIndex},
                        {"grade", e.grade},
                        {"rect", rect(e.rect)},
                        {"rotation", e.rotation},
                        {"sprite", e.sprite},
                        {"anchored",
                         {{"x", e.rect.x + e.rect.w / 2 - spec.width / 2.f},
                          {"y", spec.height / 2.f - (e.rect.y + e.rect.h / 2)}}}});
  for (const auto& c : result.covers) covers.push_back({{"rect", rect(c.rect)}, {"sprite", c.sprite}});
  nlohmann::json fillers = nlohmann::json::array(), surfaces = nlohmann::json::array();
  for (const auto& f : result.fillers) fillers.push_back({{"rect", rect(f)}});
  for (size_t k = 0; k < result.surfaces.size(); ++k) {
    const Shelf& s = result.surfaces[k];
    nlohmann::json j = {{"x0", s.x0}, {"x1", s.x1}, {"y", s.y}, {"kind", result.surfaceKinds[k]}};
    if (s.room < 1e8f) j["room"] = s.room;
    surfaces.push_back(j);
  }
  return {{"name", spec.name},
          {"prefab", spec.prefab},
          {"groupBase", spec.groupBase},
          {"theme", spec.theme},
          {"width", spec.width},
          {"height", spec.height},
          {"picture", PictureAddress(spec.name)},
          {"preview", "SearchLevel/" + spec.name + "_preview.png"},
          {"fillers", result.fillerCount},
          {"scenery", fillers},
          {"surfaces", surfaces},
          {"groups", groups},
          {"elements", elements},
          {"covers", covers}};
}

}  // namespace assetgen
