// Surface: an owned cairo ARGB image with a drawing context, PNG in and out.
//
// Pixels are premultiplied ARGB32, as cairo keeps them. Move-only. A picture
// written inside the folder given to PackPicturesUnder is also written packed
// beside its PNG ("a.png" and "a.rgbz", see platform/render/PackedImage.h), the
// form the game loads without inflating anything; a single picture also
// gets its half-size twin there ("a.half.rgbz") for smaller screens.
//
//   assetgen::Surface s(256, 256);
//   cairo_t* cr = s.Cr();
//   cairo_set_source_rgb(cr, 1, 0, 0);
//   cairo_paint(cr);
//   s.WritePng("red.png");
#pragma once

#include "platform/render/Renderer.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Loads a PNG; an empty surface (Valid() false) when the file cannot be read.
  static Surface ReadPng(const std::string& path);

  bool Valid() const { return surface_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_surface_t* Get() const { return surface_; }
  cairo_t* Cr() const { return cr_; }

  uint32_t* Row(int y);
  const uint32_t* Row(int y) const;
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  // Call after touching pixels directly, before cairo draws with the surface again.
  void MarkDirty() { cairo_surface_mark_dirty(surface_); }

  Surface Clone() const;
  // Half the width and height (both even), averaged down.
  Surface Halved() const;
  bool WritePng(const std::string& path) const;
  // Straight (not premultiplied) RGBA, exactly as a reader of WritePng's file gets it.
  platform::PixelImage ToImage() const;

  // The asset root whose pictures get their packed twin; set once per run.
  static void PackPicturesUnder(const std::string& root);

 private:
  void Release();

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace assetgen
