// Bodies: building a body's compound shape from its colliders, its settings, its pose.
//
// A body's frame in Bullet sits at its centre of mass (the volume-weighted middle of its colliders),
// rotated as its transform; its colliders are child shapes placed relative to that frame. The
// transform is put back from that frame after every step.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {
// A body resting below these speeds (m/s, rad/s) for half a second falls asleep. Bullet's own
// defaults (0.8 m/s for 2 s) would freeze a box that is still sliding to a stop.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.15f;
constexpr float kMinimumMass = 1e-3f;  // kg
// Continuous collision for fast bodies: a body moving more than this fraction of its smallest half
// size in one step is swept (a box thrown at 10 m/s moves 0.2 m a step, more than a wall is thick).
constexpr float kCcdFractionOfSize = 0.5f;
constexpr float kEmptyBodyRadius = 0.5f;  // metres: a body without colliders spins like a ball this big

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

// Drag as the game tunes it (the speed loses drag x speed per second, applied as 1 / (1 + drag dt) per
// step) expressed as Bullet's damping, which scales the speed by (1 - damping)^dt.
float ToDamping(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    return math::Clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

float Volume(const detail::ShapeDims& d) {
    constexpr float kSphere = 4.0f / 3.0f * math::kPi;
    switch (d.kind) {
        case Collider::Kind::Box:
            return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
        case Collider::Kind::Sphere:
            return kSphere * d.radius * d.radius * d.radius;
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller:
            return kSphere * d.radius * d.radius * d.radius +
                   math::kPi * d.radius * d.radius * 2.0f * d.halfSegment;
    }
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Bodies
void PhysicsWorld::Impl::AddBodyToWorld(BodyProxy& b) {
    if (b.inWorld || !b.body) return;
    world->addRigidBody(b.body.get(), FilterGroup(b.layer), FilterMask(b.layer));
    b.inWorld = true;
    // Adding a body without mass marks it asleep; a kinematic body must stay awake to push others.
    if (b.kinematic) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld || !b.body) return;
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
    RemoveBodyFromWorld(b);
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.GetTransform();
    const Vector3 bodyPosition = t.Position();
    const Quaternion toLocal = t.Rotation().Inverse();

    // Part poses relative to the body, and the centre of mass as their volume-weighted centre.
    Vector3 weighted;
    float totalVolume = 0.0f;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderProxy& part = *b.parts[i];
        Vector3 p;
        Quaternion r;
        detail::ShapePose(*part.collider, p, r);
        part.partPosition = toLocal * (p - bodyPosition);
        part.partRotation = (toLocal * r).Normalized();
        part.partIndex = static_cast<int>(i);
        const float v = Volume(part.dims);
        weighted += part.partPosition * v;
        totalVolume += v;
    }
    b.comOffset = totalVolume > 0.0f ? weighted / totalVolume : Vector3{};

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    for (ColliderProxy* part : b.parts) {
        const btTransform local(ToBt(part->partRotation), ToBt(part->partPosition - b.comOffset));
        compound->addChildShape(local, part->shape.get());
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
        info.m_friction = detail::kFriction;
        info.m_restitution = detail::kRestitution;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(detail::kBodyTag);
        b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        b.body->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);

    // Continuous collision from the smallest half size of the whole body.
    btVector3 lo, hi;
    if (!b.parts.empty()) {
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        b.body->setCcdMotionThreshold(smallest * kCcdFractionOfSize);
        b.body->setCcdSweptSphereRadius(smallest * kCcdFractionOfSize);
    }
    b.partsDirty = false;
    ApplyBodySettings(b, true);
    PlaceBody(b);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    AddBodyToWorld(b);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyProxy& b, bool force) {
    if (!b.body) return;
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const float mass = std::max(rb.mass, kMinimumMass);
    const bool massChanged = force || mass != b.mass || rb.isKinematic != b.kinematic;
    const bool reAdd = b.inWorld && rb.isKinematic != b.kinematic;
    if (reAdd) RemoveBodyFromWorld(b);
    if (massChanged) {
        b.mass = mass;
        b.kinematic = rb.isKinematic;
        if (b.kinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.parts.empty()) {
                const float i = 0.4f * mass * kEmptyBodyRadius * kEmptyBodyRadius;  // a solid ball
                inertia.setValue(i, i, i);
            } else {
                b.compound->calculateLocalInertia(mass, inertia);
            }
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, inertia);
        }
        body.updateInertiaTensor();
    }
    if (force || rb.useGravity != b.gravity || massChanged) {
        b.gravity = rb.useGravity;
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag || fixedStep != b.dampingStep) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dampingStep = fixedStep;
        body.setDamping(ToDamping(b.drag, fixedStep), ToDamping(b.angularDrag, fixedStep));
    }
    if (force || rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        const uint8_t k = b.constraints;
        body.setLinearFactor(btVector3((k & Rigidbody::FreezePositionX) ? 0.0f : 1.0f,
                                       (k & Rigidbody::FreezePositionY) ? 0.0f : 1.0f,
                                       (k & Rigidbody::FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3((k & Rigidbody::FreezeRotationX) ? 0.0f : 1.0f,
                                        (k & Rigidbody::FreezeRotationY) ? 0.0f : 1.0f,
                                        (k & Rigidbody::FreezeRotationZ) ? 0.0f : 1.0f));
    }
    if (reAdd) AddBodyToWorld(b);
}

void PhysicsWorld::Impl::PlaceBody(BodyProxy& b) {
    const Transform& t = b.rigidbody->GetTransform();
    const Quaternion r = t.Rotation();
    const btTransform pose(ToBt(r), ToBt(t.Position() + r * b.comOffset));
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its velocity
    // from the two, and that velocity is what pushes dynamic bodies aside. A dynamic one is teleported.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) world->updateSingleAabb(b.body.get());
    b.version = t.WorldVersion();
}

}  // namespace engine
