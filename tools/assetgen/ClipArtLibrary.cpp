/*
 * Finds, measures and draws SVG files through librsvg. The public calls go through Find, which
 * loads and measures a file on first use and keeps the outcome, good or bad, in one map. Draw then
 * maps the measured ink box onto the box asked for. One mutex guards the map and another in each
 * entry guards rendering.
 */
#include "ClipArtLibrary.h"

#include <librsvg/rsvg.h>

#include "platform/core/Log.h"

namespace assetgen {

struct ClipArtLibrary::Entry {
  RsvgHandle* handle = nullptr;
  RsvgRectangle ink{0, 0, 1, 1};
  RsvgRectangle viewport{0, 0, 1, 1};
  std::mutex drawing;
  ~Entry() {
    if (handle) g_object_unref(handle);
  }
};

ClipArtLibrary::ClipArtLibrary(std::string root) : root_(std::move(root)) {}
ClipArtLibrary::~ClipArtLibrary() = default;

// Gets the ink box in the units of the viewport that Draw later passes again, so the two must stay
// the same. Files without a usable pixel size are measured on a 1000 x 1000 page. Ink no more than
// half a unit wide or high counts as nothing, which also keeps Draw from dividing by zero.
static bool Measure(RsvgHandle* handle, RsvgRectangle& viewport, RsvgRectangle& ink) {
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    w = 1000;
    h = 1000;
  }
  viewport = {0, 0, w, h};
  RsvgRectangle logical;
  GError* error = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, &error)) {
    if (error) g_error_free(error);
    return false;
  }
  return ink.width > 0.5 && ink.height > 0.5;
}

// Failures are stored too, with a null handle, so a bad file is tried and logged once. The pointer
// stays valid while the library lives, as entries are not erased.
ClipArtLibrary::Entry* ClipArtLibrary::Find(const std::string& file) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(file);
  if (it != entries_.end()) return it->second.get();
  auto entry = std::make_unique<Entry>();
  std::string path = file.starts_with('/') ? file : root_ + "/" + file;
  GError* error = nullptr;
  entry->handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!entry->handle) {
    platform::Log::Warning("assetgen: cannot load clip art {}: {}", path, error ? error->message : "unknown");
    if (error) g_error_free(error);
  } else if (!Measure(entry->handle, entry->viewport, entry->ink)) {
    platform::Log::Warning("assetgen: clip art {} draws nothing", path);
    g_object_unref(entry->handle);
    entry->handle = nullptr;
  }
  Entry* raw = entry.get();
  entries_.emplace(file, std::move(entry));
  return raw;
}

bool ClipArtLibrary::Has(const std::string& file) {
  return Find(file)->handle != nullptr;
}

float ClipArtLibrary::Aspect(const std::string& file) {
  Entry* e = Find(file);
  if (!e->handle) return 1.f;
  return static_cast<float>(e->ink.width / e->ink.height);
}

bool ClipArtLibrary::Draw(const std::string& file, cairo_t* cr, double x, double y, double width,
                          double height) {
  Entry* e = Find(file);
  if (!e->handle || width < 1 || height < 1) return false;
  std::lock_guard lock(e->drawing);
  double sx = width / e->ink.width, sy = height / e->ink.height;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  // Read the transforms from here upwards: ink starting at 100 and 50 wide, drawn 200 wide, moves
  // to 0, grows by 4 and lands at x.
  cairo_translate(cr, -e->ink.x, -e->ink.y);
  GError* error = nullptr;
  bool ok = rsvg_handle_render_document(e->handle, cr, &e->viewport, &error);
  if (error) g_error_free(error);
  cairo_restore(cr);
  return ok;
}

Surface ClipArtLibrary::Render(const std::string& file, int width, int height) {
  Surface s(std::max(1, width), std::max(1, height));
  Draw(file, s.Cr(), 0, 0, width, height);
  return s;
}

}  // namespace assetgen
