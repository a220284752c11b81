// AssetJob: one unit of work of a run: what it is made from (hashed into its
// stamp), which files it writes, and the function that makes them.
//
//   assetgen::AssetJob job{"find_1001", {specText}, {out + "/Textures/FindLevel/find_1001_a.png"},
//                          [&] { return MakeLevel(); }};
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct AssetJob {
  std::string name;                  // unique; also the stamp's file name and the --only key
  std::vector<std::string> inputs;   // texts the outputs depend on
  std::vector<std::string> outputs;  // absolute paths
  std::function<bool()> make;        // writes the outputs; false on failure
};

}  // namespace assetgen
