// Queries: rays and sphere tests against the world, and the static Physics facade.
//
// Rays filter by each collider's own layer and trigger flag in their result callback rather than by
// Bullet's group and mask: Bullet's ray filter is two-way (the ray's group must also be in the
// object's mask), which would tie rays to the layer collision settings.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {
// Rays longer than this (metres) are cut: a restaurant is a few tens of metres across, and Bullet's
// broadphase dislikes infinite segments.
constexpr float kMaxRayDistance = 10000.0f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Collide;

    bool Accepts(const ColliderProxy* p) const {
        if (!p || !p->collider) return false;
        if ((layerMask & LayerBit(p->layer)) == 0) return false;
        if (triggers == TriggerQuery::Ignore && p->trigger) return false;
        return true;
    }
    // Broadphase stage: a body is let through, its parts are judged one by one.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == detail::kBodyTag) return true;
        if (object->getUserIndex() != detail::kColliderTag) return false;
        return Accepts(static_cast<const ColliderProxy*>(object->getUserPointer()));
    }
};

using detail::RayFound;

class RayCallback final : public btCollisionWorld::RayResultCallback {
  public:
    RayCallback(const PhysicsWorld::Impl& impl_, QueryFilter filter_, std::vector<RayFound>* all_)
        : impl(impl_), filter(filter_), all(all_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = impl.Resolve(r.m_collisionObject, child);
        if (!filter.Accepts(p)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RayFound found{p, static_cast<float>(r.m_hitFraction), FromBt(n).Normalized()};
        if (all) {
            all->push_back(found);
            return m_closestHitFraction;  // keep looking: every hit is wanted
        }
        nearest = found;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    RayFound nearest;

  private:
    const PhysicsWorld::Impl& impl;
    QueryFilter filter;
    std::vector<RayFound>* all;
};

class SphereCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    SphereCallback(const PhysicsWorld::Impl& impl_, QueryFilter filter_, const btCollisionObject* probe_,
                   std::vector<Collider*>* out_)
        : impl(impl_), filter(filter_), probe(probe_), out(out_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!out && found) return false;  // one touch answers a check
        return filter.MayAccept(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > -touchSlack) return 0;
        const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
        ColliderProxy* p = impl.Resolve(other->getCollisionObject(), other->m_index);
        if (!filter.Accepts(p)) return 0;
        found = true;
        if (out && std::find(out->begin(), out->end(), p->collider) == out->end())
            out->push_back(p->collider);
        return 0;
    }

    bool found = false;
    // Metres of depth a contact needs to count; 0 counts a touch.
    float touchSlack = 0.0f;

  private:
    const PhysicsWorld::Impl& impl;
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>* out;
};

bool MakeSegment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) {
    const Vector3 direction = ray.direction.Normalized();
    if (direction.SqrLength() == 0.0f || !(maxDistance > 0.0f)) return false;
    length = std::min(maxDistance, kMaxRayDistance);
    from = ToBt(ray.origin);
    to = ToBt(ray.origin + direction * length);
    return true;
}

RaycastHit MakeHit(const RayFound& f, const Ray& ray, float length) {
    RaycastHit hit;
    hit.collider = f.proxy->collider;
    hit.distance = f.fraction * length;
    hit.point = ray.origin + ray.direction.Normalized() * hit.distance;
    hit.normal = f.normal;
    return hit;
}
}  // namespace

// ---------------------------------------------------------------- PhysicsWorld queries
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                           TriggerQuery triggers) {
    btVector3 from, to;
    float length = 0.0f;
    if (!MakeSegment(ray, maxDistance, from, to, length)) return false;
    impl->Sync(false);
    RayCallback callback(*impl, {layerMask, triggers}, nullptr);
    impl->world->rayTest(from, to, callback);
    if (!callback.nearest.proxy) return false;
    hit = MakeHit(callback.nearest, ray, length);
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                             std::vector<RaycastHit>& hits, TriggerQuery triggers) {
    hits.clear();
    btVector3 from, to;
    float length = 0.0f;
    if (!MakeSegment(ray, maxDistance, from, to, length)) return 0;
    impl->Sync(false);
    std::vector<RayFound>& found = impl->rayFound;  // reserved with the world: a touch does not allocate
    found.clear();
    RayCallback callback(*impl, {layerMask, triggers}, &found);
    impl->world->rayTest(from, to, callback);
    std::sort(found.begin(), found.end(),
              [](const RayFound& a, const RayFound& b) { return a.fraction < b.fraction; });
    for (const RayFound& f : found) hits.push_back(MakeHit(f, ray, length));
    return static_cast<int>(hits.size());
}

namespace {
template <typename Fill>
void SphereQuery(PhysicsWorld::Impl& impl, Vector3 center, float radius, Fill&& run) {
    impl.Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    run(probe);
}
}  // namespace

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, uint32_t layerMask) {
    bool found = false;
    SphereQuery(*impl, center, radius, [&](btCollisionObject& probe) {
        SphereCallback callback(*impl, {layerMask, TriggerQuery::Ignore}, &probe, nullptr);
        impl->world->contactTest(&probe, callback);
        found = callback.found;
    });
    return found;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                                TriggerQuery triggers) {
    out.clear();
    SphereQuery(*impl, center, radius, [&](btCollisionObject& probe) {
        SphereCallback callback(*impl, {layerMask, triggers}, &probe, &out);
        impl->world->contactTest(&probe, callback);
    });
    return static_cast<int>(out.size());
}

// Metres: boxes closer than this to sharing only a face do not overlap (a table pushed flush
// against another still fits), well under any gap a player could see.
constexpr float kBoxTouchSlack = 1e-3f;

// A box probe at any angle: the placer asks it whether a piece fits where it stands this frame,
// without waiting a fixed step for the trigger events to catch up.
static int OverlapBoxIn(PhysicsWorld& world, Vector3 center, Vector3 halfExtents, Quaternion rotation,
                        uint32_t layerMask, std::vector<Collider*>& out, TriggerQuery triggers) {
    out.clear();
    PhysicsWorld::Impl& impl = world.Internal();
    impl.Sync(false);
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    // No collision margin: a box that only meets another face to face does not overlap it.
    btBoxShape box(half);
    box.setMargin(0.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(
        btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w).normalized(), ToBt(center)));
    SphereCallback callback(impl, {layerMask, triggers}, &probe, &out);
    callback.touchSlack = kBoxTouchSlack;
    impl.world->contactTest(&probe, callback);
    return static_cast<int>(out.size());
}

// ---------------------------------------------------------------- Physics facade
bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->Raycast(ray, maxDistance, layerMask, hit, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->CheckSphere(center, radius, layerMask);
}

int Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits,
                        TriggerQuery triggers) {
    hits.clear();
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->RaycastAll(ray, maxDistance, layerMask, hits, triggers) : 0;
}

int Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                           TriggerQuery triggers) {
    out.clear();
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapSphere(center, radius, layerMask, out, triggers) : 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, uint32_t layerMask,
                        std::vector<Collider*>& out, TriggerQuery triggers) {
    out.clear();
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? OverlapBoxIn(*world, center, halfExtents, rotation, layerMask, out, triggers) : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->IsLayerCollisionIgnored(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

Vector3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->Gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vector3 metresPerSecondSquared) {
    PhysicsWorld::Get().SetGravity(metresPerSecondSquared);
}

}  // namespace engine
