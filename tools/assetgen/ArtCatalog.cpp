/*
 * Reads the clip-art catalogue from JSON into item lists by category and height bands by size
 * class, and answers lookups on them. Load fetches the text and leaves the rest to LoadFromText,
 * which replaces the lists and bands of an earlier load. Category, Band and Find hand out
 * references and pointers into that storage, so these must not be kept across another load.
 */
#include "ArtCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace assetgen {

bool ArtCatalog::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    platform::Log::Error("assetgen: cannot open art catalogue {}", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadFromText(text.str());
}

bool ArtCatalog::LoadFromText(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  // Checked before anything is cleared, so text that fails here leaves the earlier catalogue as it
  // was.
  if (json.is_discarded() || !json.contains("categories")) {
    platform::Log::Error("assetgen: art catalogue is not valid JSON with 'categories'");
    return false;
  }
  root_ = json.value("root", root_);
  categories_.clear();
  bands_.clear();
  static const nlohmann::json kNoSizes = nlohmann::json::object();
  // The static empty object lets `sizes` be a plain reference in both cases, without copying the
  // bands.
  const nlohmann::json& sizes = json.contains("sizes") ? json["sizes"] : kNoSizes;
  for (const auto& [name, band] : sizes.items())
    bands_[name] = {band.value("min", 1.f), band.value("max", 1e9f)};
  for (const auto& [name, list] : json["categories"].items()) {
    auto& items = categories_[name];
    for (const auto& e : list) {
      if (!e.contains("file")) continue;
      items.push_back({e["file"].get<std::string>(), e.value("height", 100.f), e.value("surface", -1.f),
                       e.value("symmetric", false), e.value("letters", false),
                       e.value("plain", std::string()), e.value("size", std::string("table")),
                       e.value("period", std::string()), e.value("name", std::string()),
                       e.value("hangs", false)});
      // The item is kept all the same; Band then answers 1 to 1e9 for it, which leaves ordinary
      // heights unchanged.
      if (!sizes.contains(items.back().size))
        platform::Log::Warning("assetgen: art {} has the unknown size class '{}'", items.back().file,
                               items.back().size);
    }
  }
  std::map<std::string, std::string> sizeOf;  // one file, one size, whichever list names it
  for (const auto& [name, items] : categories_)
    for (const auto& item : items)
      if (auto [it, fresh] = sizeOf.emplace(item.file, item.size); !fresh && it->second != item.size)
        platform::Log::Warning("assetgen: art {} is of size '{}' in one list and '{}' in another", item.file,
                               it->second, item.size);
  return true;
}

const std::vector<ArtItem>& ArtCatalog::Category(const std::string& name) const {
  static const std::vector<ArtItem> kEmpty;
  auto it = categories_.find(name);
  return it == categories_.end() ? kEmpty : it->second;
}

const SizeBand& ArtCatalog::Band(const std::string& size) const {
  static const SizeBand kAny;
  auto it = bands_.find(size);
  return it == bands_.end() ? kAny : it->second;
}

const ArtItem* ArtCatalog::Find(const std::string& file) const {
  // Categories are walked in the map's alphabetical order, not the order of the JSON: a file
  // listed under both "tabletop" and "furniture" is found in "furniture".
  for (const auto& [name, items] : categories_)
    for (const auto& item : items)
      if (item.file == file) return &item;
  return nullptr;
}

std::vector<std::string> ArtCatalog::AllFiles() const {
  // The set drops repeats and sorts, so the answer does not depend on which category names a file.
  std::set<std::string> files;
  for (const auto& [name, items] : categories_)
    for (const auto& item : items) files.insert(item.file);
  return {files.begin(), files.end()};
}

}  // namespace assetgen
