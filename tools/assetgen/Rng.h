// Rng: a small seeded generator whose draws are the same on every platform.
//
// The standard distributions differ between library vendors, so every asset
// draws through this class to keep "same spec, same bytes".
//
//   assetgen::Rng rng(42);
//   int n = rng.Range(3, 8);          // 3 .. 7
//   float f = rng.Uniform(0.5f, 1.f);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}

  // A seed mixed from a base seed and a name, so sub-assets draw independently.
  static uint64_t Mix(uint64_t seed, std::string_view name);

  uint64_t Next();
  // Integer in [lo, hi), hi excluded; answers lo when the range is empty.
  int Range(int lo, int hi);
  float Uniform(float lo, float hi);
  bool Chance(float p) { return Uniform(0.f, 1.f) < p; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
  }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<size_t>(Range(0, int(i)))]);
  }

 private:
  uint64_t state_;
};

}  // namespace assetgen
