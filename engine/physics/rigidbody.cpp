// Rigidbody: the component side of a body; the physics world owns its Bullet body.
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The Bullet body when it can be pushed around by code: in the world and not kinematic.
btRigidBody* Dynamic(detail::BodyProxy* proxy) {
    if (!proxy || !proxy->body || !proxy->inWorld || proxy->rigidbody->isKinematic) return nullptr;
    return proxy->body.get();
}

float FixedStep(const Component& c) {
    return c.GetGameObject().GetWorld().GetTime().fixedDeltaTime;
}
}  // namespace

void Rigidbody::OnEnable() {
    PhysicsWorld::Get(GetGameObject().GetWorld()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(GetGameObject().GetWorld())) world->Remove(*this);
}

Vector3 Rigidbody::Velocity() const {
    return proxy_ && proxy_->body ? FromBt(proxy_->body->getLinearVelocity()) : Vector3{};
}

Vector3 Rigidbody::AngularVelocity() const {
    return proxy_ && proxy_->body ? FromBt(proxy_->body->getAngularVelocity()) : Vector3{};
}

// Settings and poses changed by code since the last step are applied before touching the body, so a
// body added this frame (or made dynamic this frame) takes the push.
void Rigidbody::SetVelocity(Vector3 v) {
    if (!proxy_) return;
    PhysicsWorld::Get(GetGameObject().GetWorld()).SyncTransforms();
    if (btRigidBody* b = Dynamic(proxy_)) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!proxy_) return;
    PhysicsWorld::Get(GetGameObject().GetWorld()).SyncTransforms();
    if (btRigidBody* b = Dynamic(proxy_)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!proxy_) return;
    PhysicsWorld::Get(GetGameObject().GetWorld()).SyncTransforms();
    btRigidBody* b = Dynamic(proxy_);
    if (!b) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            // Bullet clears accumulated forces after every step: the force acts for exactly one.
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f / b->getInvMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!proxy_) return;
    PhysicsWorld::Get(GetGameObject().GetWorld()).SyncTransforms();
    btRigidBody* b = Dynamic(proxy_);
    if (!b) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // One step of angular acceleration, whatever the inertia.
            b->setAngularVelocity(b->getAngularVelocity() + t * FixedStep(*this) * b->getAngularFactor());
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Dynamic(proxy_);
    if (!b) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Dynamic(proxy_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = proxy_ && proxy_->body && proxy_->inWorld ? proxy_->body.get() : nullptr;
    return b && !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
