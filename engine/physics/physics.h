// Physics queries: the contract other modules rely on. The physics module owns this file and
// fills it out (colliders, bodies, the character controller live in their own headers).
//
// Every query first applies transforms moved by code since the last step, so it sees this frame's
// poses. Without a physics world (no collider was ever enabled) nothing is hit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class Collider;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t LayerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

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

    // Every collider along the ray, nearest first; `hits` is cleared first and keeps its capacity,
    // so a caller that reuses it does not allocate. Returns the number of hits.
    static int RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                          std::vector<RaycastHit>& hits, TriggerQuery triggers = TriggerQuery::Collide);
    // The colliders of layerMask touching the sphere, in no particular order; `out` is cleared first.
    static int OverlapSphere(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                             TriggerQuery triggers = TriggerQuery::Collide);
    // The colliders of layerMask touching the box (half extents along its own axes, turned by
    // `rotation`), once each, in no particular order; `out` is cleared first and keeps its capacity.
    static int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, uint32_t layerMask,
                          std::vector<Collider*>& out, TriggerQuery triggers = TriggerQuery::Collide);

    // Layers collide with every layer until told otherwise; the setting is symmetric and also stops
    // trigger reports and character-controller contacts between the two layers. Rays ignore it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Applies transforms moved by code to the world now. Queries and steps do this on their own.
    static void SyncTransforms();
    static Vector3 Gravity();
    static void SetGravity(Vector3 metresPerSecondSquared);
};

}  // namespace engine
