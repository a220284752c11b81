// SearchLevelTemplate: the template of one search scene,
// "Prefab/Level/SearchLevel/<prefab>.prefab", made from the scene's
// placement metadata. A `SearchLevel` root holds the window "GroupMask"
// (1080 x 1560, between the battle screen's 180-unit bars) and inside it the
// draggable picture "Drag" (the scenery, with a DragBehavior). "Drag" holds
// one `SearchElement` per placed element, in item order (groupIndex,
// searchGrade, children "picItem" and "btnClick"), then the covers drawn in
// front of the hard elements; covers take no taps.
//
//   nlohmann::json meta = assetgen::SearchSceneGenerator::Metadata(spec, result);
//   nlohmann::json tree = assetgen::SearchLevelTemplate::Build(meta);
//   std::string address = assetgen::SearchLevelTemplate::Address(spec.prefab);
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

class SearchLevelTemplate {
 public:
  SearchLevelTemplate() = delete;

  static constexpr float kWindowWidth = 1080;
  static constexpr float kWindowHeight = 1560;

  static std::string Address(const std::string& prefab) {
    return "Prefab/Level/SearchLevel/" + prefab + ".prefab";
  }
  static nlohmann::json Build(const nlohmann::json& meta);
};

}  // namespace assetgen
