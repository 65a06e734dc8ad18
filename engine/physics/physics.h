// Physics queries: the contract other modules rely on. The physics module owns this file and
// fills it out (colliders, bodies, the character controller live in their own headers).
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class Collider;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

enum class TriggerQuery : uint8_t { Ignore, Collide };

class Physics {
public:
    // Nearest collider along the ray within maxDistance whose layer bit is in layerMask.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                        TriggerQuery triggers = TriggerQuery::Collide);
    // Whether any non-trigger collider of layerMask touches the sphere.
    static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask);
};

}  // namespace engine
