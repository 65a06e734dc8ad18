#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {
// A looping emitter with a very short cycle and a long frame would otherwise spin: emission beyond
// this many cycles in one step is dropped (the pool caps it anyway).
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

void ParticleEmitter::Play() {
    particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    // One draw from the game's generator per start: the emitter's own sequence follows from it.
    randomState = (static_cast<uint64_t>(Random::NextU32()) << 32u) | 0x9E3779B9u;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
    playing = true;
    finishPending = false;
}

void ParticleEmitter::Stop(bool clear) {
    if (playing) finishPending = true;
    playing = false;
    if (clear) particles.clear();
}

uint32_t ParticleEmitter::NextRandom() {
    // splitmix64: tiny, and the same on every machine.
    uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31u)) >> 32u);
}

float ParticleEmitter::NextUnit() {
    return static_cast<float>(NextRandom() >> 8u) / static_cast<float>(1u << 24u);
}

void ParticleEmitter::Spawn() {
    // A direction uniform over the spherical cap of half-angle `spread` around forward.
    const float cosSpread = std::cos(math::Clamp(spread, 0.0f, 180.0f) * math::kDeg2Rad);
    const float cosTheta = 1.0f - NextUnit() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * math::kPi * NextUnit();
    const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    const Transform& t = GetTransform();
    Particle p;
    p.position = t.Position();
    p.velocity = (t.Rotation() * local) * startSpeed;
    p.lifetime = std::max(lifetime, math::kEpsilon);
    particles.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    const auto cap = static_cast<size_t>(std::max(maxParticles, 0));
    for (int i = 0; i < count && particles.size() < cap; ++i) Spawn();
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    return Lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    return math::Lerp(startSize, endSize, p.age / p.lifetime);
}

void ParticleEmitter::Simulate(float dt) {
    // 1. particles in flight: age, fall, move; the dead leave (order kept, so drawing is stable)
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // 2. emission over [cycleTime, cycleTime + dt), wrapping into the next cycle when looping
    if (playing) {
        const float cycle = std::max(duration, math::kEpsilon);
        float from = std::min(cycleTime, cycle);
        float remaining = dt;
        for (int pass = 0; playing && pass < kMaxCyclesPerStep; ++pass) {
            const float to = std::min(from + remaining, cycle);
            for (const Burst& b : bursts) {
                if (b.time >= from && b.time < to) Emit(b.count);
            }
            rateCarry += rate * (to - from);
            const int owed = static_cast<int>(rateCarry);
            rateCarry -= static_cast<float>(owed);
            Emit(owed);
            remaining -= to - from;
            from = to;
            if (from >= cycle) {
                if (loop) {
                    from = 0.0f;
                } else {
                    playing = false;
                    finishPending = true;
                }
            }
            // Done when the step is used up, or its rest is below float resolution here.
            if (remaining <= 0.0f || from + remaining == from) break;
        }
        cycleTime = from;
    }

    // 3. the end of a finished effect, once
    if (finishPending && particles.empty()) {
        finishPending = false;
        onFinished.Raise();
    }
}

}  // namespace engine
