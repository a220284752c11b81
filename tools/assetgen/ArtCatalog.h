// ArtCatalog: the curated clip-art lists (content/art/catalog.json), by category.
//
//   assetgen::ArtCatalog catalog;
//   catalog.Load("content/art/catalog.json");
//   const auto& cups = catalog.Category("tabletop");
//   const assetgen::ArtItem& item = rng.Pick(cups);
//   const assetgen::SizeBand& band = catalog.Band(item.size);   // e.g. "hand": 40 to 80 units
//
// Every item has a size class (held in a hand, on a table, about the floor, furniture, as tall as a
// person, a vehicle, a building): where it may rest and how tall it is drawn. An item outside the
// setting's period carries the reason and is left out of every picture.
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
  std::string size = "table";  // its size class, a key of the catalogue's "sizes"
  std::string period;          // why it does not belong to the setting's period; empty: it does
  std::string name;            // what a search game calls it when it asks for it
  bool hangs = false;          // hangs from a nail or a hook: may go on a wall

  bool InPeriod() const { return period.empty(); }
  // Small enough to stand on a shelf, a table or a counter top.
  bool StandsOnSurfaces() const { return size == "hand" || size == "table"; }
};

// How tall the things of one size class are drawn at the front of a find picture, canvas units.
struct SizeBand {
  float min = 1, max = 1e9f;
  float Clamp(float height) const { return height < min ? min : height > max ? max : height; }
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
  // The band of a size class; an unknown class leaves heights as they are.
  const SizeBand& Band(const std::string& size) const;
  // Every file named anywhere, once each.
  std::vector<std::string> AllFiles() const;

 private:
  std::string root_ = "/usr/share/openclipart/svg";
  std::map<std::string, std::vector<ArtItem>> categories_;
  std::map<std::string, SizeBand> bands_;
};

}  // namespace assetgen
