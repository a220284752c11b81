// PatchedImage: a picture stored as another picture plus the patches where
// it differs, so that the two share every pixel outside the patches exactly
// (a find level's second half is its first half plus the differences: a
// lossy codec run on each half alone would give each its own noise, and the
// player would see differences that are not there).
//
// Layout, little-endian: "PTCH", u32 width, u32 height, u32 length and the
// UTF-8 address of the base picture (in the same asset root), u32 count, then
// per patch u32 x, y, width, height (picture pixels from the top left, all
// even, so the patch halves exactly with the picture), u32 size and that many
// bytes of a picture file (JPEG, WebP or PNG) of width x height.
//
//   platform::PatchedImage patched{1080, 780, "Textures/FindLevel/find_1101_a.png", {{x, y, w, h, jpeg}}};
//   std::vector<uint8_t> bytes = patched.Encode();
//   std::optional<platform::PatchedImage> back = platform::PatchedImage::Parse(bytes, &why);
//   platform::PixelImage second = back->Apply(std::move(firstHalf), /*halve=*/false, &why);
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ImagePatch {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> bytes;  // a picture file of width x height
};

struct PatchedImage {
  int width = 0, height = 0;
  std::string base;  // the address of the picture the patches go on
  std::vector<ImagePatch> patches;

  static bool Recognises(std::span<const uint8_t> bytes);
  std::vector<uint8_t> Encode() const;
  // nullopt, with the reason in `error`, when the bytes are not a whole patched picture.
  static std::optional<PatchedImage> Parse(std::span<const uint8_t> bytes, std::string* error);
  // The base with every patch drawn over it. `base` is the base picture as
  // decoded, at full size or (with `halve`) at half; empty image, with the
  // reason in `error`, when its size does not match or a patch is damaged.
  PixelImage Apply(PixelImage base, bool halve, std::string* error) const;
};

}  // namespace platform
