// PhysicsWorld: the system that owns the simulation. Added to the World on first use (the first
// collider or body to enable, or the first setting made through Physics::).
//
// [SECTION] One fixed step (OnFixedStep, 0.02 s of scaled time by default)
//   1. sync      settings, shapes, layers and transforms changed by code since the last step
//   2. simulate  forces, gravity, contacts, integration
//   3. write     dynamic bodies put their poses into their transforms; triggers on bodies follow
//   4. contacts  trigger pairs confirmed shape against shape, new touching pairs of solid colliders
//   5. events    exits, then enters, then collision enters, from a snapshot (listeners may destroy
//                objects or switch colliders off while they run)
//
// Queries (physics.h) and CharacterController::Move run at once, outside the fixed step; they sync
// first what moved since (the transform journal), new colliders and the bodies, so they see poses
// moved by code this frame. Changed collider fields (size, centre, trigger flag, layer) apply at the
// next step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

class CharacterController;
class Rigidbody;

class PhysicsWorld final : public System {
  public:
    // Runs after navigation (whose agents move bodies) within the fixed step.
    static constexpr int kOrder = 100;
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // m/s^2

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of `world` (default: the current World), created when missing.
    static PhysicsWorld& Get(World& world);
    static PhysicsWorld& Get() { return Get(World::Current()); }
    // The physics world of `world`, or null when there is none yet.
    static PhysicsWorld* Find(const World& world);
    static PhysicsWorld* Find();

    int Order() const override { return kOrder; }
    void OnFixedStep(float dt) override;
    // After the scene's first step, the pools get headroom for play to grow into.
    void OnSceneActivating(Scene& scene) override;

    Vector3 Gravity() const;
    void SetGravity(Vector3 metresPerSecondSquared);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;
    // Bit n set: `layer` collides with layer n.
    uint32_t CollisionMask(int layer) const;

    // What moved since the last sync, new colliders and the bodies' settings (see queries above).
    void SyncTransforms();
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                 TriggerQuery triggers);
    int RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits,
                   TriggerQuery triggers);
    bool CheckSphere(Vector3 center, float radius, uint32_t layerMask);
    int OverlapSphere(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                      TriggerQuery triggers);

    // Counts for tests and benchmarks.
    size_t ColliderCount() const;
    size_t BodyCount() const;
    size_t TriggerPairCount() const;

    // The module's own plumbing: components enter and leave the world through these.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    uint8_t MoveController(CharacterController& controller, Vector3 motion);

    struct Impl;
    Impl& Internal() { return *impl; }

  private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
