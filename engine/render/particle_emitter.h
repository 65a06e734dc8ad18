// ParticleEmitter: small camera-facing discs thrown out in bursts or at a steady rate.
//
// Particles are simulated in the animation phase on game time (scaled), also in headless runs,
// so game logic that waits for an effect behaves the same with or without a window; the renderer
// only draws what the simulation holds. Directions are drawn from a generator seeded from
// engine::Random when the emitter starts playing, so a seeded run repeats exactly.
//
// Particles live in world space: moving the emitter leaves the ones in flight behind.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class ParticleEmitter : public Component {
  public:
    struct Burst {
        float time = 0.0f;  // seconds after the emitter starts (each loop), < duration
        int count = 10;
    };
    struct Particle {
        Vector3 position;  // world, metres
        Vector3 velocity;  // metres per second
        float age = 0.0f;  // seconds
        float lifetime = 1.0f;
    };

    // Emission.
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1.0f;      // seconds of one emission cycle
    float rate = 0.0f;          // particles per second while emitting
    std::vector<Burst> bursts;  // extra particles at set times of each cycle
    int maxParticles = 256;     // the pool; emission beyond it is dropped

    // Each particle.
    float lifetime = 1.0f;    // seconds, > 0
    float startSpeed = 2.0f;  // metres per second along its direction
    float spread = 30.0f;     // degrees: half-angle of the cone around the emitter's forward (180 = all ways)
    float gravity = 0.0f;     // metres per second squared, downwards
    float startSize = 0.1f;   // metres across, blended to endSize over the particle's life
    float endSize = 0.1f;
    Color startColor = Color::White();  // blended to endColor over the particle's life
    Color endColor = Color::White().WithAlpha(0.0f);

    // Raised once a cycle of emission has ended (not looping) and its last particle has died.
    Event<> onFinished;

    // Starts emitting from the beginning of a cycle (particles in flight stay).
    void Play();
    // Stops emitting; particles in flight live on unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles now (even when not playing).
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return playing || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // One step of `dt` seconds (the animation phase calls it with the scaled frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint32_t NextRandom();
    float NextUnit();
    void Spawn();

    std::vector<Particle> particles;
    float cycleTime = 0.0f;  // seconds into the current emission cycle
    float rateCarry = 0.0f;  // fraction of a particle owed by the rate
    bool playing = false;
    bool finishPending = false;  // a cycle ended: raise onFinished once the last particle dies
    uint64_t randomState = 0;
};

}  // namespace engine
