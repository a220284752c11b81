/*
 * Steps one 64-bit state per draw and maps the result onto an integer or float range.
 */
#include "Rng.h"

namespace assetgen {

uint64_t Rng::Mix(uint64_t seed, std::string_view name) {
  uint64_t h = 1469598103934665603ull ^ seed;
  // The cast makes non-ASCII bytes hash alike whether char is signed or not.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// splitmix64: tiny, fast and well distributed for this use.
uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::Range(int lo, int hi) {
  // Returns before Next, so an empty range leaves the state alone.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

float Rng::Uniform(float lo, float hi) {
  double t = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
  return lo + static_cast<float>(t) * (hi - lo);
}

}  // namespace assetgen
