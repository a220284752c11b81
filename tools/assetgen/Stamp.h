// Stamp: the incremental-build record of one asset. A stamp file holds the
// hash of everything the asset was made from (its spec text, the curated art
// list, the generator version); an asset is up to date when its stamp matches
// and every output file exists.
//
//   assetgen::Stamp stamp(metaDir + "/stamps/find_1001.stamp");
//   uint64_t h = assetgen::Stamp::Hash({kVersion, specText});
//   if (!stamp.UpToDate(h, outputs)) { ...make it...; stamp.Write(h); }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Stamp {
 public:
  explicit Stamp(std::string path) : path_(std::move(path)) {}

  static uint64_t Hash(const std::vector<std::string>& parts);
  bool UpToDate(uint64_t hash, const std::vector<std::string>& outputs) const;
  bool Write(uint64_t hash) const;
  void Remove() const;

 private:
  std::string path_;
};

}  // namespace assetgen
