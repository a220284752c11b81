// ClipArtLibrary: loads clip-art SVGs once per run and draws them tightly
// cropped to their ink, so page margins in the files do not matter.
//
// Parsed handles are cached per file; drawing the same file from several
// threads is serialised per file (a handle is not safe to share), different
// files draw in parallel.
//
//   assetgen::ClipArtLibrary art("/usr/share/openclipart/svg");
//   float aspect = art.Aspect("food/fruit/apple.svg");     // width / height
//   assetgen::Surface s = art.Render("food/fruit/apple.svg", 120, 120 / aspect);
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Surface.h"

namespace assetgen {

class ClipArtLibrary {
 public:
  explicit ClipArtLibrary(std::string root);
  ~ClipArtLibrary();
  ClipArtLibrary(const ClipArtLibrary&) = delete;
  ClipArtLibrary& operator=(const ClipArtLibrary&) = delete;

  const std::string& Root() const { return root_; }
  // Whether the file exists and parses.
  bool Has(const std::string& file);
  // Width over height of the drawn ink; 1 for a file that cannot be read.
  float Aspect(const std::string& file);
  // The art scaled to fill width x height (aspect not kept: the caller chooses
  // the size from Aspect); an empty transparent surface on failure.
  Surface Render(const std::string& file, int width, int height);
  // Draws into an existing context, filling the given box.
  bool Draw(const std::string& file, cairo_t* cr, double x, double y, double width, double height);

 private:
  struct Entry;
  Entry* Find(const std::string& file);

  std::string root_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace assetgen
