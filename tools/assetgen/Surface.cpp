/*
 * Owns a cairo ARGB32 image together with its drawing context, and moves pixels between PNG files,
 * memory and the game's packed format. Ownership passes by move, and Clone makes a real copy.
 * WritePng writes the PNG first; for paths under the packed root it then sends the pixels through
 * ToImage into a packed file, and for some pictures through Halved into a second, smaller one.
 * That root is shared by all surfaces, so it has to be set before the first picture that needs
 * packing is written.
 */
#include "Surface.h"

#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/PackedImage.h"

namespace assetgen {
namespace {

// Empty until PackPicturesUnder is called, which turns packing off.
std::string& PackedRoot() {
  static std::string root;
  return root;
}

// Compares path text only, without touching the disk. With root "out/a", "out/a/x.png" becomes
// "x.png" and counts, while "out/b/x.png" becomes "../b/x.png" and doesn't. A relative path never
// matches an absolute root.
bool Under(const std::string& path, const std::string& root) {
  if (root.empty()) return false;
  std::filesystem::path relative = std::filesystem::path(path).lexically_normal().lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// A second call warns but still replaces the root for later writes.
void Surface::PackPicturesUnder(const std::string& root) {
  if (!PackedRoot().empty()) platform::Log::Warning("assetgen: the packed picture root is set a second time");
  PackedRoot() = std::filesystem::path(root).lexically_normal().string();
}

Surface::Surface(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
}

Surface::~Surface() {
  Release();
}

// The assignment releases the old handles first, so both must already be null when it runs.
Surface::Surface(Surface&& other) noexcept {
  *this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  Release();
  surface_ = other.surface_;
  cr_ = other.cr_;
  width_ = other.width_;
  height_ = other.height_;
  other.surface_ = nullptr;
  other.cr_ = nullptr;
  other.width_ = other.height_ = 0;
  return *this;
}

// Clearing the handles makes a repeated call harmless. The size is left as it was.
void Surface::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

Surface Surface::ReadPng(const std::string& path) {
  Surface result;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  // On failure cairo returns an error surface, not null, so the status is checked and the surface
  // still has to be destroyed.
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    platform::Log::Error("assetgen: cannot read PNG {}", path);
    cairo_surface_destroy(png);
    return result;
  }
  // Repainted into a fresh ARGB32 surface because cairo may load a PNG in another pixel format,
  // and Row assumes 32 bits per pixel.
  result = Surface(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
  cairo_set_source_surface(result.Cr(), png, 0, 0);
  cairo_paint(result.Cr());
  cairo_surface_destroy(png);
  return result;
}

uint32_t* Surface::Row(int y) {
  // Drawing still pending must reach memory before the pixels are accessed directly. Rows are
  // stepped by cairo's stride, in bytes. y must lie within the image.
  cairo_surface_flush(surface_);
  auto* data = cairo_image_surface_get_data(surface_);
  return reinterpret_cast<uint32_t*>(data +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_));
}

const uint32_t* Surface::Row(int y) const {
  return const_cast<Surface*>(this)->Row(y);
}

Surface Surface::Clone() const {
  Surface copy(width_, height_);
  cairo_set_source_surface(copy.Cr(), surface_, 0, 0);
  cairo_set_operator(copy.Cr(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(copy.Cr());
  // Back to cairo's default, so that later drawing on the copy blends instead of replacing.
  cairo_set_operator(copy.Cr(), CAIRO_OPERATOR_OVER);
  return copy;
}

bool Surface::WritePng(const std::string& path) const {
  std::error_code ec;
  // The error code is not checked here: if the folder can't be made, the PNG write below fails and
  // reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    platform::Log::Error("assetgen: cannot write PNG {}", path);
    return false;
  }
  if (!Under(path, PackedRoot())) return true;
  // False here means the packed copy failed, although the PNG is already on disk.
  if (!platform::PackedImage::Save(ToImage(), platform::PackedImage::PackedName(path))) return false;
  // A single picture also gets its half-size twin, for smaller screens;
  // an atlas does not, so that no sprite's edge takes in its neighbour's pixels.
  if (!platform::PackedImage::WantsHalfTwin(width_, height_) || path.find("/Atlas/") != std::string::npos) return true;
  return platform::PackedImage::Save(Halved().ToImage(), platform::PackedImage::HalfName(path));
}

Surface Surface::Halved() const {
  // Integer division drops the odd pixel: a width of 101 gives 50.
  Surface half(width_ / 2, height_ / 2);
  cairo_t* cr = half.Cr();
  // The scale must be set before the source, since cairo fixes the source's placement by the
  // matrix in force at that moment.
  cairo_scale(cr, 0.5, 0.5);
  cairo_set_source_surface(cr, surface_, 0, 0);
  // Premultiplied, so a transparent neighbour darkens no edge.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_identity_matrix(cr);
  return half;
}

platform::PixelImage Surface::ToImage() const {
  platform::PixelImage image{width_, height_, {}};
  // An invalid surface yields an image without pixel data.
  if (!Valid()) return image;
  image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  uint8_t* out = image.rgba.data();
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x, out += 4) {
      // The rounding of cairo's own PNG writer, so both files hold the same pixels.
      const uint32_t pixel = row[x], alpha = pixel >> 24;
      // Clear pixels are handled apart, as the division below would be by zero.
      if (alpha == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        const uint32_t premultiplied = (pixel >> (16 - 8 * c)) & 0xff;
        // Undoes the alpha multiplication, rounding to nearest: a stored 64 at alpha 128 gives
        // (16320 + 64) / 128 = 128.
        out[c] = static_cast<uint8_t>((premultiplied * 255 + alpha / 2) / alpha);
      }
      out[3] = static_cast<uint8_t>(alpha);
    }
  }
  return image;
}

}  // namespace assetgen
