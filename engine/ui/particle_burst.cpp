#include "engine/ui/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {
constexpr float kMinFlight = 1e-3f;     // seconds
constexpr float kLandingScale = 0.75f;  // particles shrink to this as they reach the target
// Summed float frame times fall a hair short of a flight's length: a particle this close (seconds)
// has landed, so 0.8 s at 60 frames a second lands on frame 48, not 49.
constexpr float kLandingTolerance = 1e-4f;
}  // namespace

Vector2 UIParticleBurst::CenterOf(const RectTransform& rect) const {
    return rect.ToCanvasPlane().Apply(rect.Rect().Center());
}

void UIParticleBurst::Burst(int count) {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self || count <= 0) return;
    UIRegistry::Of(GetGameObject().GetWorld()).EnsureFresh();
    const Vector2 start = CenterOf(*self);
    const Vector2 end = target ? CenterOf(*target) : start;
    const float flight = std::max(duration, kMinFlight);
    for (int i = 0; i < count; ++i) {
        Particle* p = nullptr;
        for (Particle& q : particles) {
            if (!q.alive) {
                p = &q;
                break;
            }
        }
        if (!p) {
            if (particles.size() == kMaxParticles) break;
            p = &particles.emplace_back();
        }
        const float angle = Random::Range(0.0f, 2.0f * math::kPi);
        const float distance = spread * std::sqrt(Random::Value());
        p->start = p->position = start;
        p->scatter = start + Vector2{std::cos(angle), std::sin(angle)} * distance;
        p->end = end;
        p->age = 0.0f;
        p->flight = flight + stagger * static_cast<float>(i);
        p->scale = 1.0f;
        p->index = i;
        p->alive = true;
        ++aliveCount;
    }
}

void UIParticleBurst::OnUpdate() {
    if (aliveCount == 0) return;
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const bool following = target.IsSet() && target->IsLaidOut();
    const Vector2 end = following ? CenterOf(*target) : Vector2{};
    // By index: a listener may start another burst (the pool never grows past its reserve).
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        if (!p.alive) continue;
        if (following) p.end = end;
        p.age += dt;
        const float t = p.age >= p.flight - kLandingTolerance ? 1.0f : math::Clamp01(p.age / p.flight);
        if (t < kScatterShare) {
            const float s = t / kScatterShare;
            p.position = Lerp(p.start, p.scatter, 1.0f - (1.0f - s) * (1.0f - s));  // out, slowing
        } else {
            const float u = (t - kScatterShare) / (1.0f - kScatterShare);
            p.position = Lerp(p.scatter, p.end, u * u);  // in, speeding up
        }
        p.scale = math::Lerp(1.0f, kLandingScale, t);
        if (t < 1.0f) continue;
        p.position = p.end;
        p.alive = false;
        --aliveCount;
        const int index = p.index;
        onParticleArrived.Raise(index);
        if (aliveCount == 0) onLastArrived.Raise();
    }
}

void UIParticleBurst::OnDisable() {
    for (Particle& p : particles) p.alive = false;
    aliveCount = 0;
}

}  // namespace engine
