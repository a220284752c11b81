// SceneComposer: arranges clip art into a plausible scene on a backdrop, in
// three depths: things on the back bookcase and wall shelves and pictures on
// the wall, things on the table or counter in the middle, things on the
// crates and the floor at the front; furniture on the floor sized by depth.
// Things on one surface may stand a little in front of each other, and the
// nearer fittings hide parts of what is behind them. Every thing is drawn at
// the height of its size class (ArtCatalog's bands) times its depth: only
// things held in a hand or standing on a table go onto shelves and table
// tops, only those from a table's size up onto the floor; art outside the
// setting's period is never drawn.
//
//   assetgen::SceneComposer composer(catalog, library);
//   auto objects = composer.Compose("room", info, 1080, 780, 40, rng);
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Backdrop.h"
#include "ClipArtLibrary.h"
#include "SceneObject.h"

namespace assetgen {

// Which things a place takes: any, those small enough for a shelf or table top, those big enough
// to stand about the floor, those that hang from a nail or a hook.
enum class Rest { Any, Surface, Floor, Wall };

class SceneComposer {
 public:
  // Boats float on the water between the far shore (the wall band's top plus this) and the quay.
  static constexpr float kWaterInset = 60;
  // Things on a wall shelf or hung on the wall, by depth: further back, smaller.
  static constexpr float kShelfScale[] = {0.78f, 0.95f, 1.08f};
  SceneComposer(const ArtCatalog& catalog, ClipArtLibrary& library) : catalog_(catalog), library_(library) {}

  // Files listed here are used first whenever their category is drawn from.
  void Prefer(std::vector<std::string> files) { preferred_ = std::move(files); }
  // Every art height is multiplied by this (taller canvases use bigger things).
  void SetScale(float scale) { scale_ = scale; }
  // Whether art showing Latin letters or numbers may be used (a scene that calls for them).
  void AllowLetters(bool allow) { letters_ = allow; }

  // About `count` objects, back to front (by depth, then as they stand).
  std::vector<SceneObject> Compose(const std::string& theme, const BackdropInfo& info, int width, int height,
                                   int count, Rng& rng);

  // Places one more object of `category` on free floor (no overlap with `taken`);
  // false when no free spot was found.
  bool PlaceOnFreeFloor(const std::string& category, const BackdropInfo& info, int width,
                        const std::vector<Box>& taken, Rng& rng, SceneObject& out);
  // An object of the item's size standing with its base centre at (cx, baseY), scaled by depth.
  SceneObject Stand(const ArtItem& item, const std::string& category, float cx, float baseY, float scale,
                    Support support);
  float DepthScale(const BackdropInfo& info, float baseY) const;
  // The scale an object was stood at (its depth times the composer's scale), from its box.
  float ScaleOf(const SceneObject& o) const;
  // The item's height at the front of a scene: its own, brought into its size class's band.
  float ClassHeight(const ArtItem& item) const { return catalog_.Band(item.size).Clamp(item.height); }
  const SizeBand& Band(const ArtItem& item) const { return catalog_.Band(item.size); }
  const ArtItem* Draw(const std::string& category, Rng& rng, const std::string& avoid = "",
                      Rest rest = Rest::Any);
  // Draws from one of the categories, preferring those with art not used yet; names the category.
  const ArtItem* DrawAny(const std::vector<std::string>& categories, Rng& rng, std::string& category,
                         Rest rest = Rest::Any);
  static bool Takes(Rest rest, const ArtItem& item);

 private:
  void PlaceFloor(std::vector<SceneObject>& out, const std::vector<std::string>& categories, int n,
                  const BackdropInfo& info, int width, Rng& rng);
  void PlaceOnSurfaces(std::vector<SceneObject>& out, const std::vector<std::string>& categories, int n,
                       const BackdropInfo& info, Rng& rng);
  void PlaceOnWall(std::vector<SceneObject>& out, const std::string& category, int n,
                   const BackdropInfo& info, int width, Rng& rng);
  bool Free(const std::vector<SceneObject>& placed, const Box& box, float allowed) const;
  static bool BehindFitting(const BackdropInfo& info, const SceneObject& o, float baseY);
  // Whether a floor thing's foot lies behind a fitting or behind furniture standing nearer.
  static bool FootHidden(const BackdropInfo& info, const std::vector<SceneObject>& placed,
                         const SceneObject& o);

  const ArtCatalog& catalog_;
  ClipArtLibrary& library_;
  std::vector<std::string> preferred_;
  std::set<std::string> used_;
  float scale_ = 1.f;
  bool letters_ = false;
};

}  // namespace assetgen
