// LinearStretch: scales a block of 32-bit pixels to another size with
// bilinear filtering, computing only a window of the scaled result. The
// offscreen renderer uses it to draw a zoomed picture without scaling the
// whole of it first: only what the clip lets through is computed, into a
// scratch surface it keeps, so a picture zoomed to many times the screen
// costs no more memory than the screen.
//
// The sampling is SDL's software stretch to the bit (7-bit fixed-point
// weights, pixel centres at half a pixel, the edges held at the outer
// pixels, the vertical pass kept at full precision before the horizontal
// one), so that a window of the result equals the same pixels of
// SDL_SoftStretchLinear's whole result. Each channel is weighted on its own,
// so the byte order of the pixels does not matter.
//
//   platform::StretchSource from{texels, pitch, 512, 512};      // the picture's rectangle
//   platform::StretchWindow window{100, 40, 540, 960};          // of a 2048 x 2048 result
//   platform::LinearStretch(from, 2048, 2048, window, scratch, scratchPitch);
//   // scratch row 0 is row 40 of the result, from column 100 on
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A rectangle of source pixels: `pixels` points at its top-left pixel.
struct StretchSource {
  const uint8_t* pixels = nullptr;
  std::size_t pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
};

// The part of the scaled result wanted, in its own pixels.
struct StretchWindow {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Writes the window of `source` scaled to `width` x `height` to `out`
// (`window.width` pixels a row, rows `outPitch` bytes apart). The window
// must lie inside the result and the sizes be positive; nothing is written
// otherwise.
void LinearStretch(const StretchSource& source, int width, int height, const StretchWindow& window, uint8_t* out,
                   std::size_t outPitch);

}  // namespace platform
