// CharacterController::Move: collide-and-slide of an upright capsule (see the header for the passes).
//
// Rationale: the sweeps use the capsule grown by skinWidth, so stopping at the first touch leaves the
// real capsule skinWidth away from what it met; a sweep that starts inside that skin and moves along
// or away from the surface is not stopped by it (Bullet ignores motion away from a contact), which is
// what lets the body slide along a wall or a floor it rests against. Real overlaps (a box dropped on
// the player, code placing the body inside a wall) are pushed out before the passes.
//
// [SECTION] Sweeps   [SECTION] Passes   [SECTION] Move
#include "engine/physics/character_controller.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {
constexpr int kSlideIterations = 4;  // walls met in one move; a corner takes two
constexpr int kDepenetrationIterations = 4;
constexpr float kPenetrationSlop = 0.001f;  // metres of overlap left alone
constexpr float kSweepBackoff = 0.0005f;    // metres kept short of a hit along the motion
constexpr float kMinSlide = 1e-5f;          // metres; shorter leftovers are dropped
constexpr float kStepTolerance = 0.005f;    // metres of slack on stepOffset
constexpr float kSlopeTolerance = 1e-3f;    // on the cosine of slopeLimit, so 45 degrees is walkable
constexpr float kCeilingNormalY = -0.5f;    // a hit facing further down than this is a ceiling
// The ground under a landing is read with a short ray next to the contact, so that the rounded edge
// of a step (which tilts the capsule's contact normal) reads as the flat top it is.
constexpr float kProbeInset = 0.01f;  // metres past the contact, away from the capsule's axis
constexpr float kProbeLift = 0.05f;   // metres above the contact the ray starts
constexpr float kProbeDepth = 0.1f;   // metres the ray reaches down

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btTransform At(Vector3 p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

// What the controller bumps into: solid colliders of layers its own layer collides with.
struct ControllerFilter {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* self;
    int layer;

    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return false;
        if (object->getUserIndex() == detail::kBodyTag) {
            return impl.LayersCollide(layer, static_cast<const BodyProxy*>(object->getUserPointer())->layer);
        }
        if (object->getUserIndex() != detail::kColliderTag) return false;
        const auto* p = static_cast<const ColliderProxy*>(object->getUserPointer());
        return !p->trigger && impl.LayersCollide(layer, p->layer);
    }
};

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 normal;  // unit, facing the capsule
    Vector3 point;   // world
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCallback(ControllerFilter filter_, Vector3 direction_) : filter(filter_), direction(direction_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Vector3 normal = FromBt(n).Normalized();
        if (Dot(normal, direction) >= 0.0f) return m_closestHitFraction;  // moving away from it
        found.hit = true;
        found.fraction = static_cast<float>(r.m_hitFraction);
        found.normal = normal;
        found.point = FromBt(r.m_hitPointLocal);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    SweepHit found;

  private:
    ControllerFilter filter;
    Vector3 direction;
};

// The deepest overlap of the real capsule, as the way out of it.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    explicit OverlapCallback(ControllerFilter filter_) : filter(filter_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -static_cast<float>(cp.getDistance());
        if (depth <= deepest) return 0;
        // m_normalWorldOnB points from B towards A; the controller is A or B.
        const Vector3 n = FromBt(cp.m_normalWorldOnB).Normalized();
        push = a->getCollisionObject() == filter.self ? n : -n;
        deepest = depth;
        return 0;
    }
    float deepest = kPenetrationSlop;
    Vector3 push;

  private:
    ControllerFilter filter;
};

class GroundRay final : public btCollisionWorld::RayResultCallback {
  public:
    explicit GroundRay(ControllerFilter filter_) : filter(filter_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal = FromBt(n).Normalized();
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    Vector3 normal;

  private:
    ControllerFilter filter;
};

// ---------------------------------------------------------------- [SECTION] Sweeps
class Mover {
  public:
    Mover(PhysicsWorld::Impl& impl_, ColliderProxy& proxy_, const CharacterController& cc)
        : impl(impl_), proxy(proxy_), filter{impl_, proxy_.object.get(), proxy_.layer} {
        radius = proxy.dims.radius;
        halfSegment = proxy.dims.halfSegment;
        skin = std::max(cc.skinWidth, 0.0f);
        const float grown = radius + skin;
        if (!proxy.sweepShape || proxy.sweepRadius != grown || proxy.sweepHalfSegment != halfSegment) {
            proxy.sweepShape = std::make_unique<btCapsuleShape>(grown, 2.0f * halfSegment);
            proxy.sweepRadius = grown;
            proxy.sweepHalfSegment = halfSegment;
        }
        cosSlope = std::cos(math::Clamp(cc.slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad) - kSlopeTolerance;
        stepOffset = std::max(cc.stepOffset, 0.0f);
    }

    SweepHit Sweep(Vector3 from, Vector3 to) const {
        const Vector3 delta = to - from;
        if (delta.SqrLength() < kMinSlide * kMinSlide) return {};
        SweepCallback callback(filter, delta.Normalized());
        impl.world->convexSweepTest(proxy.sweepShape.get(), At(from), At(to), callback);
        return callback.found;
    }

    // Pushes the real capsule at `center` out of whatever it overlaps.
    Vector3 Depenetrate(Vector3 center) const {
        btCollisionObject& self = *proxy.object;
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            self.setWorldTransform(At(center));
            OverlapCallback callback(filter);
            impl.world->contactTest(&self, callback);
            if (callback.deepest <= kPenetrationSlop) break;
            center += callback.push * callback.deepest;
        }
        return center;
    }

    // The normal of the surface just past a landing contact (see kProbeInset).
    Vector3 GroundNormal(const SweepHit& hit, Vector3 center) const {
        const Vector3 outward = (hit.point - center).Horizontal().Normalized();
        const Vector3 origin = hit.point + outward * kProbeInset + Vector3::Up() * kProbeLift;
        GroundRay ray(filter);
        impl.world->rayTest(ToBt(origin), ToBt(origin + Vector3::Down() * kProbeDepth), ray);
        return ray.hasHit() ? ray.normal : hit.normal;
    }

    // ------------------------------------------------------------ [SECTION] Passes
    struct Result {
        Vector3 center;
        uint8_t flags = CharacterController::None;
        // Landed where a step may not end: on a too-steep slope, or higher than stepOffset above the
        // feet (the lifted capsule coming down on the edge of something taller than a step).
        bool landedBadly = false;
    };

    Result Passes(Vector3 start, Vector3 motion, float lift) const {
        Result r;
        Vector3 c = start;
        const float rise = std::max(motion.y, 0.0f);
        const float footY = start.y - halfSegment - radius - skin;

        // Up: the caller's rise, then the step lift above it.
        float lifted = 0.0f;
        if (rise + lift > 0.0f) {
            const float up = rise + lift;
            const SweepHit hit = Sweep(c, c + Vector3::Up() * up);
            const float moved = hit.hit ? std::max(up * hit.fraction - kSweepBackoff, 0.0f) : up;
            c.y += moved;
            if (hit.hit && moved < rise) r.flags |= CharacterController::Above;
            lifted = std::max(moved - rise, 0.0f);
        }

        // Side: slide along what is met.
        Vector3 remaining = motion.Horizontal();
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = remaining.Length();
            if (length < kMinSlide) break;
            const SweepHit hit = Sweep(c, c + remaining);
            if (!hit.hit) {
                c += remaining;
                break;
            }
            c += remaining * (std::max(length * hit.fraction - kSweepBackoff, 0.0f) / length);
            Vector3 left = remaining * (1.0f - hit.fraction);
            const Vector3 n = hit.normal;
            const bool walkable = n.y >= cosSlope && hit.point.y - footY <= stepOffset + kStepTolerance;
            if (walkable) {
                left -= n * Dot(left, n);  // up the slope
            } else {
                r.flags |= n.y < kCeilingNormalY ? CharacterController::Above : CharacterController::Sides;
                const Vector3 across = n.Horizontal().Normalized();
                left -= across * Dot(left, across);
                left.y = 0.0f;  // a wall never lifts the body
            }
            remaining = left;
        }

        // Down: the caller's fall plus the lift, landing on what lies below.
        const float down = std::max(-motion.y, 0.0f) + lifted;
        if (down > 0.0f) {
            const SweepHit hit = Sweep(c, c + Vector3::Down() * down);
            if (hit.hit) {
                c.y -= std::max(down * hit.fraction - kSweepBackoff, 0.0f);
                r.flags |= CharacterController::Below;
                r.landedBadly =
                    GroundNormal(hit, c).y < cosSlope || hit.point.y - footY > stepOffset + kStepTolerance;
            } else {
                c.y -= down;
            }
        }
        r.center = c;
        return r;
    }

  private:
    PhysicsWorld::Impl& impl;
    ColliderProxy& proxy;
    ControllerFilter filter;
    float radius = 0.0f;
    float halfSegment = 0.0f;
    float skin = 0.0f;
    float cosSlope = 0.0f;
    float stepOffset = 0.0f;
};
}  // namespace

// ---------------------------------------------------------------- [SECTION] Move
uint8_t CharacterController::Move(Vector3 motion) {
    if (!IsInWorld()) return None;
    PhysicsWorld* world = PhysicsWorld::Find(GetGameObject().GetWorld());
    return world ? world->MoveController(*this, motion) : static_cast<uint8_t>(None);
}

uint8_t PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion) {
    Impl& m = *impl;
    m.Sync(false);
    ColliderProxy* proxy = cc.proxy_;
    if (!proxy || !proxy->homed || !proxy->object) return CharacterController::None;
    const float dt = cc.GetGameObject().GetWorld().GetTime().deltaTime;
    if (motion.Length() < cc.minMoveDistance) {
        cc.velocity_ = Vector3{};
        return cc.flags_;
    }

    Mover mover(m, *proxy, cc);
    Vector3 shapeStart;
    Quaternion ignored;
    detail::ShapePose(cc, shapeStart, ignored);
    const Vector3 start = mover.Depenetrate(shapeStart);

    // Lift for steps only when moving sideways; undo a step that ends where no step may (see Result).
    const bool sideways = motion.Horizontal().SqrLength() > kMinSlide * kMinSlide;
    const float lift = sideways ? std::max(cc.stepOffset, 0.0f) : 0.0f;
    Mover::Result result = mover.Passes(start, motion, lift);
    if (lift > 0.0f && result.landedBadly && result.center.y > start.y + kStepTolerance) {
        result = mover.Passes(start, motion, 0.0f);
    } else if (lift > 0.0f && (result.flags & (CharacterController::Sides | CharacterController::Above))) {
        // The lifted capsule met something sideways: it may be something only the lift ran into
        // (a door's lintel above a capsule that fits under it). Keep whichever pass got further.
        const Mover::Result flat = mover.Passes(start, motion, 0.0f);
        const float liftedProgress = (result.center - start).Horizontal().Length();
        const float flatProgress = (flat.center - start).Horizontal().Length();
        if (flatProgress > liftedProgress + kStepTolerance) result = flat;
    }

    const Vector3 displacement = result.center - shapeStart;
    Transform& t = cc.GetTransform();
    t.SetPosition(t.Position() + displacement);
    m.PlaceObject(*proxy);
    proxy->version = t.WorldVersion();
    cc.velocity_ = dt > 0.0f ? displacement / dt : Vector3{};
    cc.flags_ = result.flags;
    return result.flags;
}

}  // namespace engine
