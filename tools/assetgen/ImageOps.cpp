/*
 * Edits, derives and measures images by reading the 32-bit pixels of a Surface directly. Colour
 * changes go through Unpack, which undoes the alpha premultiplication, and Pack, which applies it
 * again. Some methods change the Surface they are given, others build a new one, and the measuring
 * ones only read. After writing rows directly, the code calls MarkDirty so that cairo learns of
 * the change.
 */
#include "ImageOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

struct Rgba {
  float r, g, b, a;
};

// Divides alpha out, so colours run 0 to 255 whatever the opacity: 0x80400000 has alpha 128 and
// red 64, which becomes 127.5. Zero alpha returns early because it has no colour to recover and
// would divide by zero.
Rgba Unpack(uint32_t p) {
  float a = static_cast<float>(p >> 24);
  if (a <= 0) return {0, 0, 0, 0};
  float k = 255.f / a;
  return {((p >> 16) & 255) * k, ((p >> 8) & 255) * k, (p & 255) * k, a};
}

uint32_t Pack(Rgba c) {
  // Multiplies by alpha again and rounds, so 127.5 at alpha 128 is stored as 64. The upper clamp
  // keeps a channel from exceeding its alpha, which premultiplied pixels must not do. Alpha itself
  // isn't clamped and must come in as 0 to 255.
  auto ch = [&](float v) { return static_cast<uint32_t>(std::clamp(v * c.a / 255.f, 0.f, c.a) + 0.5f); };
  return (static_cast<uint32_t>(c.a + 0.5f) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Compares the stored bytes, alpha included, so a change in opacity alone counts as a difference.
int MaxChannelDelta(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8)
    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return d;
}

// One horizontal then vertical running-sum box blur of an alpha plane.
void BoxBlur(std::vector<float>& plane, int w, int h, int radius) {
  // The sum slides along by adding the pixel that enters and removing the one that leaves, so the
  // cost doesn't grow with radius. Indexes past the edge repeat the edge pixel: with radius 1 the
  // first sum is p0 + p0 + p1, the next p0 + p1 + p2. The separate buffer keeps values that are
  // still to be subtracted.
  std::vector<float> tmp(plane.size());
  float norm = 1.f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < h; ++y) {
    float sum = 0;
    for (int x = -radius; x <= radius; ++x) sum += plane[y * w + std::clamp(x, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      tmp[y * w + x] = sum * norm;
      sum += plane[y * w + std::min(x + radius + 1, w - 1)] - plane[y * w + std::max(x - radius, 0)];
    }
  }
  for (int x = 0; x < w; ++x) {
    float sum = 0;
    for (int y = -radius; y <= radius; ++y) sum += tmp[std::clamp(y, 0, h - 1) * w + x];
    for (int y = 0; y < h; ++y) {
      plane[y * w + x] = sum * norm;
      sum += tmp[std::min(y + radius + 1, h - 1) * w + x] - tmp[std::max(y - radius, 0) * w + x];
    }
  }
}

// Returns degrees from 0 up to 360. Grey gives 0, the same as pure red, so callers must test
// chroma. Adding 6 before fmod keeps reds that lean to blue positive: -0.5 becomes 5.5, or 330
// degrees.
float HueOf(const Rgba& p, float& chroma) {
  float hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
  chroma = hi - lo;
  if (chroma <= 0) return 0;
  float h;
  if (hi == p.r)
    h = std::fmod((p.g - p.b) / chroma + 6.f, 6.f);
  else if (hi == p.g)
    h = (p.b - p.r) / chroma + 2.f;
  else
    h = (p.r - p.g) / chroma + 4.f;
  return h * 60.f;
}

constexpr float kColoured = 50;  // chroma above which a pixel counts as coloured

}  // namespace

void ImageOps::RotateHueNear(Surface& s, float hue, float width, float degrees) {
  Surface turned = s.Clone();
  RotateHue(turned, degrees);
  for (int y = 0; y < s.Height(); ++y) {
    uint32_t* row = s.Row(y);
    const uint32_t* from = turned.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      float chroma = 0, h = HueOf(Unpack(row[x]), chroma);
      // Shortest way round the colour circle, so 350 and 10 are 20 apart: 880 mod 360 is 160, less
      // 180 is -20.
      float off = std::fabs(std::fmod(h - hue + 540.f, 360.f) - 180.f);
      if (chroma > kColoured && off <= width) row[x] = from[x];
    }
  }
  s.MarkDirty();
}

void ImageOps::Lighten(Surface& s, float f) {
  for (int y = 0; y < s.Height(); ++y) {
    uint32_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      Rgba p = Unpack(row[x]);
      if (p.a <= 0) continue;
      // At f = 0.5 a 200 becomes 100; at f = 1.5 it moves half the way to 255, to 227.5. f = 2 is
      // already white.
      auto scale = [&](float v) { return std::clamp(f <= 1 ? v * f : v + (255 - v) * (f - 1), 0.f, 255.f); };
      row[x] = Pack({scale(p.r), scale(p.g), scale(p.b), p.a});
    }
  }
  s.MarkDirty();
}

float ImageOps::CommonHue(const Surface& s, float& share) {
  int bins[12] = {};
  long visible = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      Rgba p = Unpack(s.At(x, y));
      if (p.a < 128) continue;
      ++visible;
      float chroma = 0, h = HueOf(p, chroma);
      if (chroma > kColoured) ++bins[static_cast<int>(h / 30.f) % 12];
    }
  int best = 0;
  for (int i = 1; i < 12; ++i)
    if (bins[i] > bins[best]) best = i;
  // The share is of all visible pixels, greys included. With nothing coloured the hue returned is
  // still 15, so check the share first.
  share = visible ? static_cast<float>(bins[best]) / static_cast<float>(visible) : 0.f;
  return best * 30.f + 15.f;
}

void ImageOps::RotateHue(Surface& s, float degrees) {
  // Rotation about the grey axis in RGB space keeps lightness roughly as it was.
  float c = std::cos(degrees * 3.14159265f / 180.f), si = std::sin(degrees * 3.14159265f / 180.f);
  float m[3][3];
  const float third = 1.f / 3.f, root = std::sqrt(third);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Each row sums to 1, so greys stay as they are. At 120 degrees the matrix becomes a pure
      // swap that turns red into green, green into blue and blue into red.
      float v = (i == j ? c : 0.f) + third * (1 - c);
      int k = (j - i + 3) % 3;
      v += (k == 1 ? -1.f : k == 2 ? 1.f : 0.f) * root * si;
      m[i][j] = v;
    }
  for (int y = 0; y < s.Height(); ++y) {
    uint32_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      Rgba p = Unpack(row[x]);
      if (p.a <= 0) continue;
      Rgba q{m[0][0] * p.r + m[0][1] * p.g + m[0][2] * p.b, m[1][0] * p.r + m[1][1] * p.g + m[1][2] * p.b,
             m[2][0] * p.r + m[2][1] * p.g + m[2][2] * p.b, p.a};
      // Strong colours can leave the range: pure red turned by 60 degrees gives (170, 170, -85).
      q.r = std::clamp(q.r, 0.f, 255.f);
      q.g = std::clamp(q.g, 0.f, 255.f);
      q.b = std::clamp(q.b, 0.f, 255.f);
      row[x] = Pack(q);
    }
  }
  s.MarkDirty();
}

Surface ImageOps::MirrorX(const Surface& s) {
  Surface out(s.Width(), s.Height());
  for (int y = 0; y < s.Height(); ++y) {
    const uint32_t* src = s.Row(y);
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < s.Width(); ++x) dst[x] = src[s.Width() - 1 - x];
  }
  out.MarkDirty();
  return out;
}

Surface ImageOps::Shadow(const Surface& s, int radius, double r, double g, double b, double opacity) {
  // Each of the three passes spreads alpha by radius, so this margin holds the whole blur. The
  // result is larger than the source, 24 pixels each way for radius 4, and must be placed pad
  // pixels up and left to line up.
  int pad = 3 * radius, w = s.Width() + 2 * pad, h = s.Height() + 2 * pad;
  std::vector<float> plane(static_cast<size_t>(w) * h, 0.f);
  for (int y = 0; y < s.Height(); ++y) {
    const uint32_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) plane[(y + pad) * w + x + pad] = static_cast<float>(row[x] >> 24);
  }
  for (int pass = 0; pass < 3 && radius > 0; ++pass) BoxBlur(plane, w, h, radius);
  Surface out(w, h);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = out.Row(y);
    for (int x = 0; x < w; ++x)
      row[x] = Pack({static_cast<float>(r * 255), static_cast<float>(g * 255), static_cast<float>(b * 255),
                     static_cast<float>(plane[y * w + x] * opacity)});
  }
  out.MarkDirty();
  return out;
}

Surface ImageOps::Silhouette(const Surface& s, int rim) {
  int w = s.Width(), h = s.Height();
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h), eroded;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[y * w + x] = static_cast<uint8_t>(s.At(x, y) >> 24);
  eroded = alpha;
  // Each pass takes the smallest alpha among a pixel and its four neighbours, moving the edge in
  // by one. Writing to a second buffer stops it from moving further in one pass. Image borders
  // count as empty, so a shape cut off there gets a rim too.
  for (int pass = 0; pass < rim; ++pass) {
    std::vector<uint8_t> next(eroded.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t m = eroded[y * w + x];
        if (x > 0) m = std::min(m, eroded[y * w + x - 1]);
        if (x + 1 < w) m = std::min(m, eroded[y * w + x + 1]);
        if (y > 0) m = std::min(m, eroded[(y - 1) * w + x]);
        if (y + 1 < h) m = std::min(m, eroded[(y + 1) * w + x]);
        if (x == 0 || y == 0 || x + 1 == w || y + 1 == h) m = 0;
        next[y * w + x] = m;
      }
    eroded.swap(next);
  }
  Surface out(w, h);
  const Rgba dark{46, 38, 32, 0}, light{244, 236, 216, 0};
  for (int y = 0; y < h; ++y) {
    uint32_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      float a = alpha[y * w + x];
      if (a <= 0) {
        row[x] = 0;
        continue;
      }
      float t = 1.f - static_cast<float>(eroded[y * w + x]) / a;  // 1 at the rim, 0 deep inside
      t = std::clamp(t, 0.f, 1.f) * 0.85f;
      row[x] = Pack({dark.r + (light.r - dark.r) * t, dark.g + (light.g - dark.g) * t,
                     dark.b + (light.b - dark.b) * t, a});
    }
  }
  out.MarkDirty();
  return out;
}

float ImageOps::MeanDelta(const Surface& a, const Surface& b) {
  double sum = 0;
  long count = 0;
  int w = std::min(a.Width(), b.Width()), h = std::min(a.Height(), b.Height());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = a.At(x, y), q = b.At(x, y);
      // Pixels nearly clear in both images are skipped, so empty background doesn't thin out the
      // mean.
      if ((p >> 24) < 32 && (q >> 24) < 32) continue;
      sum += MaxChannelDelta(p, q);
      ++count;
    }
  return count ? static_cast<float>(sum / count) : 0.f;
}

int ImageOps::CountChanged(const Surface& a, const Surface& b, const PixelBox& box, int threshold) {
  // Clips the box to both images; one that lies wholly outside leaves the loops empty and gives 0.
  int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
  int x1 = std::min({a.Width(), b.Width(), box.x + box.width});
  int y1 = std::min({a.Height(), b.Height(), box.y + box.height});
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* ra = a.Row(y);
    const uint32_t* rb = b.Row(y);
    for (int x = x0; x < x1; ++x) count += MaxChannelDelta(ra[x], rb[x]) > threshold;
  }
  return count;
}

float ImageOps::Colourfulness(const Surface& s) {
  long visible = 0, colourful = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      Rgba p = Unpack(s.At(x, y));
      if (p.a < 128) continue;
      ++visible;
      float hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      colourful += hi - lo > 60;
    }
  return visible ? static_cast<float>(colourful) / static_cast<float>(visible) : 0.f;
}

Surface ImageOps::Downscale(const Surface& s, int width, int height) {
  Surface out(width, height);
  cairo_t* cr = out.Cr();
  // The scale must come before the source is set, because cairo fixes the pattern to the transform
  // in force at that moment. Width and height scale separately, so proportions may change.
  cairo_scale(cr, static_cast<double>(width) / s.Width(), static_cast<double>(height) / s.Height());
  cairo_set_source_surface(cr, s.Get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return out;
}

Outline ImageOps::MeasureOutline(const Surface& s) {
  // The ends of every row's run of opaque pixels (as pixel corners) make the hull's points.
  std::vector<std::pair<double, double>> points;
  Outline o;
  int x0 = s.Width(), y0 = s.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.Height(); ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < s.Width(); ++x)
      if ((s.At(x, y) >> 24) >= 128) {
        o.area += 1;
        if (left < 0) left = x;
        right = x;
      }
    if (left < 0) continue;
    // Corners rather than centres give a pixel its full size: a single one at (3, 5) spans 3 to 4
    // and 5 to 6, for a hull of 1 instead of 0.
    points.push_back({left, y});
    points.push_back({left, y + 1.0});
    points.push_back({right + 1.0, y});
    points.push_back({right + 1.0, y + 1.0});
    x0 = std::min(x0, left);
    x1 = std::max(x1, right);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // With no opaque pixel all three areas stay 0, and both ratios of Outline then give 1.
  if (x1 < 0) return o;
  o.box = static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1);
  // Andrew's monotone chain, then the shoelace formula.
  std::sort(points.begin(), points.end());
  auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                  const std::pair<double, double>& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> hull(2 * points.size());
  size_t k = 0;
  // Builds one side of the hull, dropping points that turn the wrong way, lie on a straight edge
  // or repeat a corner shared by two rows.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Comes back along the other side; t stops it from removing points of the finished first side.
  // It ends on the starting point again, which the resize drops.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  double twice = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const auto& a = hull[i];
    const auto& b = hull[(i + 1) % hull.size()];
    twice += a.first * b.second - b.first * a.second;
  }
  o.hull = std::abs(twice) / 2;
  return o;
}

}  // namespace assetgen
