// ArtCatalog: the curated clip-art lists (content/art/catalog.json), by category.
//
//   assetgen::ArtCatalog catalog;
//   catalog.Load("content/art/catalog.json");
//   const auto& cups = catalog.Category("tabletop");
//   const assetgen::ArtItem& item = rng.Pick(cups);
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct ArtItem {
  std::string file;        // relative to the catalogue root
  float height = 100;      // drawn height at the front of a scene, canvas units
  float surface = -1;      // where things stand on it, fraction of height from the top; < 0: none
  bool symmetric = false;  // a mirror would not show
  bool letters = false;    // shows Latin letters or numbers: only for scenes that ask for them
  std::string plain;       // for art with letters: the file that stands in for it where letters may not show
};

class ArtCatalog {
 public:
  // Reads the catalogue; logs and answers false on a missing or malformed file.
  bool Load(const std::string& path);
  bool LoadFromText(const std::string& json);

  const std::string& Root() const { return root_; }
  // The items of a category; empty for an unknown one.
  const std::vector<ArtItem>& Category(const std::string& name) const;
  // The item of a file, from whichever category names it first; nullptr when none does.
  const ArtItem* Find(const std::string& file) const;
  // Every file named anywhere, once each.
  std::vector<std::string> AllFiles() const;

 private:
  std::string root_ = "/usr/share/openclipart/svg";
  std::map<std::string, std::vector<ArtItem>> categories_;
};

}  // namespace assetgen
