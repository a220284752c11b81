#include "Surface.h"

#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace assetgen {

Surface::Surface(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
}

Surface::~Surface() {
  Release();
}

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

void Surface::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

Surface Surface::ReadPng(const std::string& path) {
  Surface result;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    platform::Log::Error("assetgen: cannot read PNG {}", path);
    cairo_surface_destroy(png);
    return result;
  }
  result = Surface(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
  cairo_set_source_surface(result.Cr(), png, 0, 0);
  cairo_paint(result.Cr());
  cairo_surface_destroy(png);
  return result;
}

uint32_t* Surface::Row(int y) {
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
  cairo_set_operator(copy.Cr(), CAIRO_OPERATOR_OVER);
  return copy;
}

bool Surface::WritePng(const std::string& path) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    platform::Log::Error("assetgen: cannot write PNG {}", path);
    return false;
  }
  return true;
}

}  // namespace assetgen
