// LevelItemTree: the node tree of one find level's picture template,
// "LevelItem_{id}", made from the picture's difference metadata (the two
// halves' pictures and one rectangle per difference). The battle screen stacks
// two 1080 x 780 windows ("TopMask", "BottomMask") between its 180-unit bars;
// each window holds its half ("Top", "Bottom") with a DragBehavior, and each
// half holds one UIFindMarkItem per difference (children "btnClick",
// "picSelectMask", "picTip", "Trail"), so the two marks of a difference share
// its groupIndex. The level's special clue goes on its last group.
//
// The asset generator writes this tree as the level's template file; the
// battle builds it itself when a picture has metadata but no template.
//
//   nlohmann::json tree = LevelItemTree::Build(meta, "clue_glass");
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class LevelItemTree {
 public:
  LevelItemTree() = delete;

  // The found circle and the hint marker: a ring sprite the battle draws itself.
  static constexpr const char* kRingSprite = "Battle/ring";
  static constexpr float kHalfWidth = 1080.f;
  static constexpr float kHalfHeight = 780.f;
  // Centre of each window above (top) or below (bottom) the screen's centre.
  static constexpr float kWindowOffset = 390.f;
  // Drag units per screen pixel ratio and zoom per pixel of spread (see DragBehavior).
  static constexpr float kDragOffset = 200.f;
  static constexpr float kScaleOffset = 0.005f;
  static constexpr float kMaxScale = 3.f;

  static std::string TemplateName(int prefabItemId) { return "LevelItem_" + std::to_string(prefabItemId); }

  // The tree from the metadata; `specialIcon` (may be empty) goes on the last group.
  static nlohmann::json Build(const nlohmann::json& meta, const std::string& specialIcon);
};
