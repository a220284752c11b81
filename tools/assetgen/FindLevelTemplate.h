// FindLevelTemplate: the template of one find level's picture pair,
// "Prefab/Level/FindItem/LevelItem_{id}.prefab", made from the level's
// difference metadata. The battle screen stacks two 1080 x 780 windows
// ("TopMask", "BottomMask") between its 180-unit bars; each window holds its
// half ("Top", "Bottom") with a DragBehavior, and each half holds one
// UIFindMarkItem per difference (children "btnClick", "picSelectMask",
// "picTip", "Trail"), so the two marks of a difference share its groupIndex.
// A level's special clue (Level_Item.SpecialIcon) goes on its last group.
//
//   nlohmann::json meta = assetgen::FindLevelGenerator::Metadata(spec, result);
//   nlohmann::json tree = assetgen::FindLevelTemplate::Build(meta, icons[spec.id]);
//   auto icons = assetgen::FindLevelTemplate::SpecialIcons(levelItemCsvText);   // id -> icon
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace assetgen {

class FindLevelTemplate {
 public:
  FindLevelTemplate() = delete;

  // The found circle and the hint marker: a ring sprite the battle draws itself.
  static constexpr const char* kRingSprite = "Battle/ring";
  static constexpr float kHalfWidth = 1080;
  static constexpr float kHalfHeight = 780;
  static constexpr float kWindowOffset = 390;  // each window's centre above or below the screen's
  static constexpr float kDragOffest = 200;    // pan per screen-pixel ratio (DragBehavior)
  static constexpr float kScaleOffest = 0.005f;
  static constexpr float kMaxScale = 3;

  static std::string Name(int id) { return "LevelItem_" + std::to_string(id); }
  static std::string Address(int id) { return "Prefab/Level/FindItem/" + Name(id) + ".prefab"; }

  static nlohmann::json Build(const nlohmann::json& meta, const std::string& specialIcon);
  // PrefabItemId -> SpecialIcon of the Level_Item sheet's rows that have one; empty when the
  // text is no sheet with those columns (logged).
  static std::map<int, std::string> SpecialIcons(std::string_view levelItemCsv);
};

}  // namespace assetgen
