// HandStyle: redraws a rendered clip-art object in the scene's one hand, so
// art from many illustrators sits together: colours pulled to the scene's
// palette and light, tones gathered into a few flat bands (a photo-like
// object loses its airbrush, a flat one keeps its look), the side facing the
// light lifted and the far side dimmed, and an ink outline of one weight.
//
// The outline grows inwards: the art is drawn inset by the outline's weight,
// so the styled object keeps the size and box it was placed with.
//
//   assetgen::SceneLight light = assetgen::SceneLight::From(info, 1080, 780);
//   assetgen::Surface cup = assetgen::HandStyle::Draw(library, file, 80, 60, light);
//   assetgen::HandStyle::Apply(cup, light);   // or on a surface drawn with the inset
#pragma once

#include <cstdint>
#include <string>

#include "ClipArtLibrary.h"
#include "Surface.h"

namespace assetgen {

struct BackdropInfo;

struct SceneLight {
  float dirX = -0.6f, dirY = -0.8f;  // unit vector towards the light, y down
  uint32_t tint = 0xFFE0B0;          // the light's colour
  uint32_t ink = 0x3B2F22;           // outline and deepest shade
  float outline = 2.5f;              // outline weight in picture pixels
  float tintStrength = 0.22f;        // how far colours are pulled to the light's colour

  // One light for a whole scene: from the scene's centre towards its light source.
  static SceneLight From(const BackdropInfo& info, int width, int height);
  // How far a shadow falls away from the light per unit of object height.
  float ShadowShiftX() const { return -dirX * 0.08f; }
};

class HandStyle {
 public:
  // Draws `file` at width x height in the scene's hand (see above); an empty surface on failure.
  static Surface Draw(ClipArtLibrary& library, const std::string& file, int width, int height,
                      const SceneLight& light);
  // Styles an object already drawn inset by the outline weight, in place.
  static void Apply(Surface& s, const SceneLight& light);
  // Inset the art is drawn with, in whole pixels, for a surface of the given size.
  static int Inset(const SceneLight& light, int width, int height);
};

}  // namespace assetgen
