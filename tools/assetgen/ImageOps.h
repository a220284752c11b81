// ImageOps: pixel operations on Surfaces that cairo does not offer:
// hue rotation, mirroring, alpha blur for soft shadows, silhouettes, and
// comparisons used to check that a difference really shows.
//
//   assetgen::Surface cup = art.Render(file, 80, 60);
//   assetgen::ImageOps::RotateHue(cup, 140);
//   float seen = assetgen::ImageOps::MeanDelta(before, cup);   // 0..255
#pragma once

#include "Surface.h"

namespace assetgen {

struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// How plain an outline is: the area it covers against its convex hull and its bounding box, in
// pixels. A disc fills all its hull and 79% of its box, a box all of both; a teapot with its spout
// and handle fills far less of its hull.
struct Outline {
  double area = 0, hull = 0, box = 0;
  double Solidity() const { return hull > 0 ? area / hull : 1; }
  double Extent() const { return box > 0 ? area / box : 1; }
};

class ImageOps {
 public:
  static void RotateHue(Surface& s, float degrees);
  // Rotates the hue of the coloured pixels whose hue lies within `width` degrees of `hue` only:
  // one part of an object changes colour.
  static void RotateHueNear(Surface& s, float hue, float width, float degrees);
  // Scales every colour towards black (f < 1) or white (f > 1).
  static void Lighten(Surface& s, float f);
  // The hue (degrees) most of the coloured pixels share, in 30-degree bins, and that bin's
  // share of all visible pixels; share 0 when nothing is coloured.
  static float CommonHue(const Surface& s, float& share);
  static Surface MirrorX(const Surface& s);
  // A copy of the alpha channel, blurred (three box passes), tinted with rgb at the given opacity.
  static Surface Shadow(const Surface& s, int radius, double r, double g, double b, double opacity);
  // Dark flat fill where the source has alpha, with a light rim inside the edge;
  // alpha is exactly the source's.
  static Surface Silhouette(const Surface& s, int rim);
  // Mean of the largest channel difference over pixels where either is visible.
  static float MeanDelta(const Surface& a, const Surface& b);
  // Pixels inside box whose largest channel differs by more than threshold.
  static int CountChanged(const Surface& a, const Surface& b, const PixelBox& box, int threshold);
  // Fraction of the source's visible pixels that are saturated colour (0..1).
  static float Colourfulness(const Surface& s);
  static Surface Downscale(const Surface& s, int width, int height);
  // The outline of the pixels at least half opaque.
  static Outline MeasureOutline(const Surface& s);
};

}  // namespace assetgen
