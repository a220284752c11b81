// FindLevelSpec: one find-level picture pair as written in content/levels/*.json.
//
//   {"id": 1001, "theme": "room", "seed": 11, "objects": 40, "differences": 5, "subtlety": 1}
//
//   assetgen::FindLevelSpec spec;
//   if (assetgen::FindLevelSpec::Parse(text, "level_1001.json", spec)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct FindLevelSpec {
  static constexpr int kMinObjects = 30, kMaxObjects = 50;

  int id = 1001;
  std::string name;  // file stem of the outputs; "find_<id>" unless given
  std::string theme = "room";
  uint64_t seed = 1;
  int width = 1080;  // one half of the picture, canvas units = pixels
  int height = 780;
  int objects = 40;                // 30 .. 50
  int differences = 5;             // 3 .. 7
  std::vector<std::string> picks;  // clip-art files to use first
  int subtlety = 1;                // 1 bold changes, 2 bold and subtle mixed, 3 mostly subtle
  bool letters = false;            // art showing Latin letters or numbers may be used

  // Reads and checks a spec; out-of-range counts are clamped with a warning.
  // False (and an error logged) when the text is not a JSON object.
  static bool Parse(const std::string& text, const std::string& source, FindLevelSpec& out);
};

}  // namespace assetgen
