// FindLevelSpec: one find-level picture pair as written in content/levels/*.json.
//
//   {"id": 1001, "theme": "room", "seed": 11, "objects": 18, "differences": 5}
//
//   assetgen::FindLevelSpec spec;
//   if (assetgen::FindLevelSpec::Parse(text, "level_1001.json", spec)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct FindLevelSpec {
  int id = 1001;
  std::string name;  // file stem of the outputs; "find_<id>" unless given
  std::string theme = "room";
  uint64_t seed = 1;
  int width = 1080;  // one half of the picture, canvas units = pixels
  int height = 780;
  int objects = 18;                // 12 .. 25
  int differences = 5;             // 3 .. 7
  std::vector<std::string> picks;  // clip-art files to use first

  // Reads and checks a spec; out-of-range counts are clamped with a warning.
  // False (and an error logged) when the text is not a JSON object.
  static bool Parse(const std::string& text, const std::string& source, FindLevelSpec& out);
};

}  // namespace assetgen
