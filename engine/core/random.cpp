/*
 * Keeps one PCG32 generator, seeded with 0 on first use, behind the static calls, so each draw of
 * either kind advances the same state and results depend on the order of calls.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint64_t seed = 0;

    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t s) {
        seed = s;
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (s << 1u) | 1u;
        Next();
        state += 0x853c49e6748fea9bULL ^ s;
        Next();
    }
};

Pcg32& Generator() {
    static Pcg32 g = [] {
        Pcg32 p;
        p.Seed(0);
        return p;
    }();
    return g;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().Seed(seed);
}
uint64_t Random::CurrentSeed() {
    return Generator().seed;
}
uint32_t Random::NextU32() {
    return Generator().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (0x100000000ULL / span) * span;
    uint64_t r;
    // For a span of 6 the limit is 4294967292, so the top four raw values are redrawn; otherwise
    // the first four results would come up slightly more often.
    do {
        r = Generator().Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, and the divisor lets the result reach 1.
    return static_cast<float>(Generator().Next() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
