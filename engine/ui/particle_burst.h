// UIParticleBurst: a handful of small icons that burst out of a point and fly to a target
// (coins to the money counter, stars to the level badge).
//
// Burst(count) starts `count` particles at this object's centre. Each one first scatters to a
// random point within `spread` of the start (engine::Random, so seeded runs repeat) during the
// first kScatterShare of its flight, then flies to the target's centre. Particle i lands at
// duration + i * stagger seconds after the burst; onParticleArrived(i) is raised as it lands and
// onLastArrived once no particle is left in flight. Particles live in the plane of this object's
// canvas (canvas units); the target should sit on a canvas of the same kind (all screen canvases
// share their units). A new burst while one flies adds to it.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class UIParticleBurst : public UIBehaviour {
  public:
    static constexpr int kMaxParticles = 64;
    static constexpr float kScatterShare = 0.3f;

    Sprite sprite{"coin"};
    Color badgeColor{0.93f, 0.72f, 0.20f, 1.0f};
    float particleSize = 56.0f;  // canvas units
    float duration = 0.8f;       // seconds of the first particle's flight, > 0
    float stagger = 0.05f;       // seconds between landings
    float spread = 140.0f;       // canvas units
    bool unscaledTime = true;    // keeps flying while the game is paused
    Ref<RectTransform> target;
    Event<int> onParticleArrived;  // the particle's index in its burst
    Event<> onLastArrived;

    struct Particle {
        Vector2 start, scatter, end;  // canvas plane
        Vector2 position;
        float age = 0.0f;     // seconds
        float flight = 0.0f;  // seconds from start to landing
        float scale = 1.0f;
        int index = 0;
        bool alive = false;
    };

    UIParticleBurst() : UIBehaviour(Kind::Particles) { particles.reserve(kMaxParticles); }

    // Starts `count` particles (the pool holds kMaxParticles; the rest are dropped).
    void Burst(int count);
    bool IsPlaying() const { return aliveCount > 0; }
    int AliveCount() const { return aliveCount; }
    const std::vector<Particle>& Particles() const { return particles; }

    void OnUpdate() override;
    void OnDisable() override;

  private:
    Vector2 CenterOf(const RectTransform& rect) const;
    std::vector<Particle> particles;
    int aliveCount = 0;
};

}  // namespace engine
