// Random: the engine's shared random generator (a Mersenne twister).
//
// Nothing in the game needs reproducible draws, but tests seed it to get the
// same sequence every run:
//
//   platform::Random::Seed(42);
//   int index = platform::Random::Range(0, 10);       // 0..9, upper bound excluded
//   float angle = platform::Random::Range(0.f, 360.f); // both bounds included
//   float roll = platform::Random::Value();            // [0, 1)
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void Seed(uint32_t seed);
  // min <= result < maxExclusive; an empty range (min >= maxExclusive) gives min.
  static int Range(int min, int maxExclusive);
  // Between min and max, both included; min > max works the same way round.
  static float Range(float min, float max);
  static float Value();
  // For standard algorithms such as std::shuffle.
  static std::mt19937& Engine();
};

}  // namespace platform
