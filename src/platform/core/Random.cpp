#include "platform/core/Random.h"

namespace platform {

std::mt19937& Random::Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void Random::Seed(uint32_t seed) {
  Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
  // Dividing by 2^32 - 1 lets both ends be reached.
  double unit = static_cast<double>(Engine()()) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

float Random::Value() {
  // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(Engine()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace platform
