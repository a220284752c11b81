#include "platform/render/LinearStretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kPrecision = 7;  // bits of a weight
constexpr int kOne = 1 << kPrecision;

// Where one pixel of the result samples along an axis: between source pixels
// `first` and `second`, `weight` / kOne of the way to the second.
struct Sample {
  int first = 0;
  int second = 0;
  int weight = 0;
};

// Pixel i of `to` pixels scaled from `from` (16.16 fixed point, centres at
// half a pixel): before the first centre it takes the first pixel, past the
// last pair the last one.
class Axis {
 public:
  Axis(int from, int to) : from_(from) {
    step_ = static_cast<int64_t>((static_cast<uint64_t>(from) << 16) / static_cast<uint64_t>(to));
    start_ = ((step_ * 32768 + 0x8000) >> 16) - 32768;
  }

  Sample At(int i) const {
    const int64_t fp = start_ + step_ * i;
    if (fp < 0) return {0, std::min(1, from_ - 1), 0};
    const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
    if (index > from_ - 2) return {std::max(0, from_ - 2), from_ - 1, kOne};
    return {index, index + 1, static_cast<int>((static_cast<uint32_t>(fp >> (16 - kPrecision))) & (kOne - 1))};
  }

 private:
  int from_;
  int64_t step_ = 0;
  int64_t start_ = 0;
};

// The four channels of a pixel, one in each 16-bit lane.
inline uint64_t Spread(const uint8_t* pixel) {
  uint32_t p;
  std::memcpy(&p, pixel, 4);
  const uint64_t x = p;
  return (x & 0xFF) | ((x & 0xFF00) << 8) | ((x & 0xFF0000) << 16) | ((x & 0xFF000000) << 24);
}

// Lanes 0 and 2 (or 1 and 3) of four 16-bit lanes, widened to 32 bits each.
constexpr uint64_t kEvenLanes = 0x0000FFFF0000FFFFull;

}  // namespace

void LinearStretch(const StretchSource& source, int width, int height, const StretchWindow& window, uint8_t* out,
                   std::size_t outPitch) {
  if (source.pixels == nullptr || source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return;
  if (window.x < 0 || window.y < 0 || window.width <= 0 || window.height <= 0 ||
      window.x + window.width > width || window.y + window.height > height)
    return;
  const Axis across(source.width, width), down(source.height, height);
  thread_local std::vector<Sample> columns;
  columns.resize(static_cast<size_t>(window.width));
  for (int i = 0; i < window.width; ++i) columns[static_cast<size_t>(i)] = across.At(window.x + i);

  // The vertical pass of a row, once for each source column the window reads.
  const int firstColumn = columns.front().first, lastColumn = columns.back().second;
  thread_local std::vector<uint64_t> sums;
  sums.resize(static_cast<size_t>(lastColumn - firstColumn + 1));
  for (int row = 0; row < window.height; ++row) {
    const Sample vertical = down.At(window.y + row);
    const uint8_t* top = source.pixels + source.pitch * static_cast<size_t>(vertical.first);
    const uint8_t* bottom = source.pixels + source.pitch * static_cast<size_t>(vertical.second);
    const uint64_t below = static_cast<uint64_t>(vertical.weight), above = kOne - below;
    // All four channels at once: a vertical sum is at most 255 * 128 and fits
    // its 16-bit lane; the horizontal one needs 32 bits a channel. The
    // vertical pass keeps its full precision, the horizontal one drops both.
    for (int x = firstColumn; x <= lastColumn; ++x)
      sums[static_cast<size_t>(x - firstColumn)] = Spread(top + 4 * x) * above + Spread(bottom + 4 * x) * below;
    uint8_t* to = out + outPitch * static_cast<size_t>(row);
    for (const Sample& column : columns) {
      const uint64_t first = sums[static_cast<size_t>(column.first - firstColumn)];
      const uint64_t second = sums[static_cast<size_t>(column.second - firstColumn)];
      const uint64_t right = static_cast<uint64_t>(column.weight), left = kOne - right;
      const uint64_t even = ((first & kEvenLanes) * left + (second & kEvenLanes) * right) >> (2 * kPrecision);
      const uint64_t odd =
          (((first >> 16) & kEvenLanes) * left + ((second >> 16) & kEvenLanes) * right) >> (2 * kPrecision);
      const uint32_t pixel = static_cast<uint32_t>((even & 0xFF) | ((odd & 0xFF) << 8) | ((even >> 16) & 0xFF0000) |
                                                   ((odd >> 8) & 0xFF000000));
      std::memcpy(to, &pixel, 4);
      to += 4;
    }
  }
}

}  // namespace platform
