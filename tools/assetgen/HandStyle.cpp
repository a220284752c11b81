#include "HandStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Backdrop.h"

namespace assetgen {

namespace {

constexpr float kBands = 4;         // tone steps between black and white
constexpr float kBandPull = 0.45f;  // how far a tone moves to its band
constexpr float kSaturation = 0.84f;
constexpr float kLightSwing = 0.12f;  // brighter by this on the lit side, darker on the far side
constexpr float kDarkToInk = 0.5f;    // near-black lines take this much of the ink colour

float Channel(uint32_t rgb, int shift) {
  return static_cast<float>((rgb >> shift) & 255);
}

// The alpha plane grown by `radius` pixels (a disc), for the outline.
std::vector<float> Dilated(const std::vector<float>& alpha, int w, int h, int radius) {
  std::vector<float> out(alpha.size(), 0.f);
  const float reach = (radius + 0.5f) * (radius + 0.5f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = alpha[y * w + x];
      if (a <= 0) continue;
      for (int dy = -radius; dy <= radius; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= h) continue;
        for (int dx = -radius; dx <= radius; ++dx) {
          int xx = x + dx;
          if (xx < 0 || xx >= w || dx * dx + dy * dy > reach) continue;
          float& o = out[yy * w + xx];
          o = std::max(o, a);
        }
      }
    }
  return out;
}

}  // namespace

SceneLight SceneLight::From(const BackdropInfo& info, int width, int height) {
  SceneLight light;
  // The light is above the things it falls on, wherever its window or lamp is drawn.
  float dx = info.lightX - width / 2.f, dy = info.lightY - height / 2.f - height * 0.35f;
  float length = std::hypot(dx, dy);
  if (length > 1) {
    light.dirX = dx / length;
    light.dirY = dy / length;
  }
  return light;
}

int HandStyle::Inset(const SceneLight& light, int width, int height) {
  int weight = static_cast<int>(std::lround(light.outline));
  return std::clamp(std::min(width, height) / 12, 1, std::max(1, weight));
}

Surface HandStyle::Draw(ClipArtLibrary& library, const std::string& file, int width, int height,
                        const SceneLight& light) {
  Surface s(std::max(1, width), std::max(1, height));
  int inset = Inset(light, s.Width(), s.Height());
  library.Draw(file, s.Cr(), inset, inset, s.Width() - 2.0 * inset, s.Height() - 2.0 * inset);
  Apply(s, light);
  return s;
}

void HandStyle::Apply(Surface& s, const SceneLight& light) {
  const int w = s.Width(), h = s.Height();
  std::vector<float> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = s.Row(y);
    for (int x = 0; x < w; ++x) alpha[y * w + x] = static_cast<float>(row[x] >> 24) / 255.f;
  }
  const std::vector<float> outline = Dilated(alpha, w, h, Inset(light, w, h));
  const float cx = w / 2.f, cy = h / 2.f, reach = std::max(1.f, std::max(w, h) / 2.f);
  const float tint[3] = {Channel(light.tint, 16) / 255.f, Channel(light.tint, 8) / 255.f,
                         Channel(light.tint, 0) / 255.f};
  const float ink[3] = {Channel(light.ink, 16), Channel(light.ink, 8), Channel(light.ink, 0)};
  for (int y = 0; y < h; ++y) {
    uint32_t* row = s.Row(y);
    for (int x = 0; x < w; ++x) {
      const float a = alpha[y * w + x], o = outline[y * w + x];
      if (o <= 0) continue;
      float c[3] = {0, 0, 0};
      if (a > 0) {
        for (int k = 0; k < 3; ++k) c[k] = Channel(row[x], 16 - 8 * k) / a;  // unpremultiplied
        const float luma = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
        const float band = std::round(luma / 255.f * kBands) / kBands * 255.f;
        const float tone = luma + (band - luma) * kBandPull;
        float side = ((x - cx) * light.dirX + (y - cy) * light.dirY) / reach;
        const float lift = 1.f + kLightSwing * std::clamp(side, -1.f, 1.f);
        const float dark = std::clamp((60.f - tone) / 60.f, 0.f, 1.f) * kDarkToInk;
        for (int k = 0; k < 3; ++k) {
          float v = (tone + (c[k] - luma) * kSaturation) * lift;
          v *= 1.f - light.tintStrength + light.tintStrength * tint[k];
          v += (ink[k] - v) * dark;
          c[k] = std::clamp(v, 0.f, 255.f);
        }
      }
      // The object over its outline: the outline shows only where the art does not cover it.
      const float under = o * (1.f - a), outA = a + under;
      uint32_t p = static_cast<uint32_t>(std::lround(outA * 255.f)) << 24;
      for (int k = 0; k < 3; ++k) {
        float premult = c[k] * a + ink[k] * under;
        p |= static_cast<uint32_t>(std::clamp(std::lround(premult), 0l, 255l)) << (16 - 8 * k);
      }
      row[x] = p;
    }
  }
  s.MarkDirty();
}

}  // namespace assetgen
