// AssetJob: one unit of work of a run: what it is made from (hashed into its
// stamp), which files it writes, and the function that makes them.
// The generator owns every folder a job writes into: a full run removes the
// files there that no job wrote (left over from renamed or removed assets).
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
  // Files a job writes beyond `outputs` that are only known once it has run (read back from its
  // metadata); absolute paths. Optional.
  std::function<std::vector<std::string>()> extraOutputs = nullptr;
};

}  // namespace assetgen
