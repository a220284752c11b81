// SearchSceneSpec: one search picture as written in content/search/*.json.
//
//   {"name": "search_curio", "prefab": "SearchLevel_1", "theme": "shop", "seed": 7,
//    "groupBase": 100, "width": 2160, "height": 3000, "groups": 22, "normal": 2, "difficulty": 2, "fillers":
//    40}
//
//   assetgen::SearchSceneSpec spec;
//   assetgen::SearchSceneSpec::Parse(text, "search_curio.json", spec);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct SearchSceneSpec {
  std::string name = "search";
  std::string prefab = "SearchLevel_1";  // the view template this picture belongs to
  std::string theme = "shop";
  uint64_t seed = 1;
  int width = 2160;
  int height = 3000;
  int groups = 22;     // element groups (kinds of things to find)
  int groupBase = 0;   // added to every group index: the tables number groups chapter x 100 + group
  int normal = 2;      // plain placements per group
  int difficulty = 2;  // smaller, turned, partly covered placements per group
  int fillers = 40;    // scenery objects baked into the picture
  std::vector<std::string> categories = {"tabletop", "produce", "animals", "floor_small", "facade"};

  static bool Parse(const std::string& text, const std::string& source, SearchSceneSpec& out);
};

}  // namespace assetgen
