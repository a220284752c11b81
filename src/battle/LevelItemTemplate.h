// LevelItemTemplate: the picture template of a find level,
// "Prefab/Level/FindItem/LevelItem_{PrefabItemId}.prefab". When the asset
// tree has no such template, it is made from the picture's difference
// metadata ("meta/FindLevel/find_{id}.json" under the asset root: the two
// halves' pictures and one rectangle per difference) with the layout of the
// battle screen: a 180-unit top bar, two 1080 x 780 windows, a 180-unit
// bottom bar. Either way the template is cached under its name.
//
//   PrefabRef prefab = co_await LevelItemTemplate::Load(*levelRow);
//   nlohmann::json tree = LevelItemTemplate::Build(meta, "clue_glass");   // the node tree alone
//
// The found circle and the hint marker are rings drawn here once
// (RegisterSprites), so a picture needs no sprite atlas.
#pragma once

#include "foundation/ResourcesManager.h"
#include "platform/routine/Task.h"

#include <nlohmann/json.hpp>

#include <string>

class Level_Item;
namespace platform {
class UiContext;
}

class LevelItemTemplate {
 public:
  LevelItemTemplate() = delete;

  static constexpr const char* kRingSprite = "Battle/ring";
  static constexpr float kHalfWidth = 1080.f;
  static constexpr float kHalfHeight = 780.f;
  // Centre of each window above (top) or below (bottom) the screen's centre.
  static constexpr float kWindowOffset = 390.f;
  // Drag units per screen pixel ratio and zoom per pixel of spread (see DragBehavior).
  static constexpr float kDragOffest = 200.f;
  static constexpr float kScaleOffest = 0.005f;

  static std::string TemplateName(int prefabItemId) { return "LevelItem_" + std::to_string(prefabItemId); }
  static std::string MetaAddress(int prefabItemId) {
    return "meta/FindLevel/find_" + std::to_string(prefabItemId) + ".json";
  }

  static platform::Task<PrefabRef> Load(const Level_Item& row);
  // The template's node tree from the metadata; `specialIcon` goes on the last group.
  static nlohmann::json Build(const nlohmann::json& meta, const std::string& specialIcon);
  static void RegisterSprites(platform::UiContext& ui);
};
