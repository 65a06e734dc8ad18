// Random: the one seedable generator of the game (PCG32). The same seed gives the same sequence
// on every machine: the mapping to ranges is done here, not by the standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static uint32_t NextU32();
};

}  // namespace engine
