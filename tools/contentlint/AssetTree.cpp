/*
 * Answers questions about the files under an asset root, going to the disk on each call except for
 * atlas names already parsed. The JSON readers share ReadJson, which signals failure by a
 * discarded value, so each caller tests for that before using the result.
 */
#include "AssetTree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace contentlint {
namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns off parse exceptions. A file that cannot be opened leaves the text empty,
  // which is discarded just like malformed JSON.
  return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace

AssetTree::AssetTree(const fs::path& assetRoot)
    : root_(assetRoot), resources_(assetRoot / "Assets" / "ResourcesTemp"), meta_(assetRoot / "meta") {}

bool AssetTree::Has(const std::string& address) const {
  std::error_code ec;
  return fs::is_regular_file(resources_ / address, ec);
}

bool AssetTree::HasFolder(const std::string& address) const {
  std::error_code ec;
  return fs::is_directory(resources_ / address, ec);
}

const std::set<std::string>* AssetTree::AtlasSprites(const std::string& atlas) const {
  if (auto it = atlases_.find(atlas); it != atlases_.end()) return &it->second;
  const fs::path file = resources_ / "Atlas" / (atlas + ".spriteatlas");
  if (!Has("Atlas/" + atlas + ".spriteatlas")) return nullptr;
  const nlohmann::json j = ReadJson(file);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
    return nullptr;
  // The entry is made after the file passes its checks, so a failed atlas is tried again on the
  // next call. Map nodes stay put on later inserts, so pointers returned earlier remain valid
  // while the tree lives.
  std::set<std::string>& names = atlases_[atlas];
  for (const auto& sprite : j["sprites"])
    if (sprite.is_object() && sprite.contains("name") && sprite["name"].is_string())
      names.insert(sprite["name"].get<std::string>());
  return &names;
}

nlohmann::json AssetTree::Meta(const std::string& address) const {
  std::error_code ec;
  if (!fs::is_regular_file(root_ / address, ec)) return nullptr;
  nlohmann::json j = ReadJson(root_ / address);
  return j.is_discarded() ? nlohmann::json() : j;
}

std::vector<nlohmann::json> AssetTree::Metadata(const std::string& folder) const {
  std::vector<fs::path> files;
  std::error_code ec;
  // With ec given, a missing folder yields an end iterator and so an empty result.
  for (const auto& entry : fs::directory_iterator(meta_ / folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<nlohmann::json> all;
  for (const fs::path& file : files) {
    nlohmann::json j = ReadJson(file);
    if (!j.is_discarded() && j.is_object()) all.push_back(std::move(j));
  }
  return all;
}

}  // namespace contentlint
