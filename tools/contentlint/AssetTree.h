// AssetTree: what contentlint sees of a generated asset tree: which files the
// game can address, the sprite names of each atlas, and the generator's
// metadata (find-level marks, search-scene groups) kept beside the tree.
//
//   build/assets/Assets/ResourcesTemp/...   the files the game addresses
//   build/assets/meta/...                   the generator's metadata
//
//   contentlint::AssetTree tree("build/assets");
//   if (!tree.Has("Textures/PlayerIcon/head_1.png")) { ... }
//   const std::set<std::string>* names = tree.AtlasSprites("AtlasPublic");  // nullptr: no such atlas
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace contentlint {

class AssetTree {
 public:
  explicit AssetTree(const std::filesystem::path& assetRoot);

  // `address` is relative to Assets/ResourcesTemp/, as the game's loader builds it after the root.
  bool Has(const std::string& address) const;
  bool HasFolder(const std::string& address) const;
  // The sprite names of Atlas/<atlas>.spriteatlas; nullptr when it is missing or unreadable.
  const std::set<std::string>* AtlasSprites(const std::string& atlas) const;
  // The JSON file at `address` under the asset root (such as "meta/FindLevel/find_1001.json");
  // null when it is missing or unreadable.
  nlohmann::json Meta(const std::string& address) const;
  // Every readable meta/<folder>/*.json, in file-name order.
  std::vector<nlohmann::json> Metadata(const std::string& folder) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path resources_;
  std::filesystem::path meta_;
  mutable std::map<std::string, std::set<std::string>> atlases_;
};

}  // namespace contentlint
