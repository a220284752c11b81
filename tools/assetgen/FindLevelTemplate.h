// FindLevelTemplate: where a find level's template is written,
// "Prefab/Level/FindItem/LevelItem_{id}.prefab", and which special clue each
// level's template carries (from the Level_Item sheet). The tree itself is
// the battle's own (LevelItemTree), so the file holds what the battle would
// build from the same metadata.
//
//   auto icons = assetgen::FindLevelTemplate::SpecialIcons(levelItemCsvText);   // id -> icon
//   std::string file = out + "/" + assetgen::FindLevelTemplate::Address(spec.id);
//   WriteJson(file, LevelItemTree::Build(meta, icons[spec.id]));
#pragma once

#include "battle/template/LevelItemTree.h"

#include <map>
#include <string>
#include <string_view>

namespace assetgen {

class FindLevelTemplate {
 public:
  FindLevelTemplate() = delete;

  static std::string Address(int id) {
    return "Prefab/Level/FindItem/" + LevelItemTree::TemplateName(id) + ".prefab";
  }

  // PrefabItemId -> SpecialIcon of the Level_Item sheet's rows that have one; empty when the
  // text is no sheet with those columns (logged).
  static std::map<int, std::string> SpecialIcons(std::string_view levelItemCsv);
};

}  // namespace assetgen
