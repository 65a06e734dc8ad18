// PhysicsWorld on Bullet: setup, proxies, the sync of changes made by code, the step, write-back.
//
// [SECTION] Conversions and tuning   [SECTION] Setup   [SECTION] Entering and leaving
// [SECTION] Homes   [SECTION] Sync   [SECTION] Step   [SECTION] Settings
// (bodies: physics_bodies.cpp)
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using Role = detail::ColliderProxy::Role;

// ---------------------------------------------------------------- [SECTION] Conversions and tuning
namespace {
// A body resting below its sleep speeds (physics_bodies.cpp) this long falls asleep, seconds. Bullet
// keeps this one setting for the whole process.
constexpr float kSleepAfterSeconds = 0.5f;
// Largest collision margin for boxes (metres); thin boxes get a smaller one so their faces stay flat.
constexpr float kBoxMargin = 0.04f;
constexpr float kPoseTolerance = 1e-5f;  // metres, and quaternion components, for "has it moved"

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w()).Normalized();
}

bool Near(Vector3 a, Vector3 b) {
    return (a - b).SqrLength() <= kPoseTolerance * kPoseTolerance;
}
bool Near(Quaternion a, Quaternion b) {
    return std::fabs(Dot(a, b)) >= 1.0f - kPoseTolerance;
}

std::unique_ptr<btCollisionShape> MakeShape(const detail::ShapeDims& d) {
    switch (d.kind) {
        case Collider::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
            const float smallest = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller:
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfSegment);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfSegment);
            return std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment);
    }
    return nullptr;
}

btTransform ShapeTransform(const Collider& collider) {
    Vector3 p;
    Quaternion r;
    detail::ShapePose(collider, p, r);
    return btTransform(ToBt(r), ToBt(p));
}

// Bullet's narrow phase during the step skips what this game never needs resolved: triggers (their
// own pass confirms them after the step) and pairs of which neither side can move in response. This
// sits in the near callback, not in needsCollision: Bullet's box algorithms also ask needsCollision
// when the sphere and box queries' contactTest builds them, and would then report nothing.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
        b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) {
        return;
    }
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Setup
detail::ColliderProxy::ColliderProxy() = default;
detail::ColliderProxy::~ColliderProxy() {
    if (watch.on) watch.on->Unwatch(watch);
}
detail::BodyProxy::BodyProxy() = default;
detail::BodyProxy::~BodyProxy() = default;

PhysicsWorld::Impl::Impl() : gravity(PhysicsWorld::kDefaultGravity) {
    detail::InstallBulletPools();
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    dispatcher->setNearCallback(NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    ghostCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBt(gravity));
    // Static colliders only change when code moves them, and the sync updates those one by one.
    world->setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepAfterSeconds;
    std::fill(std::begin(collisionMask), std::end(collisionMask), kAllLayers);
    colliders.reserve(256);
    homeless.reserve(256);
    movedColliders.reserve(256);
    bodies.reserve(64);
    spareColliders.reserve(256);
    spareBodies.reserve(64);
    collidersBelow.reserve(32);
    proxiesLeaving.reserve(32);
    triggerPairs.reserve(64);
    triggerScratch.reserve(64);
    foundTriggerKeys.reserve(64);
    collisionPairs.reserve(128);
    foundCollisionKeys.reserve(128);
    foundCollisions.reserve(32);
    pending.reserve(64);
    deferredExits.reserve(16);
    rayFound.reserve(64);
    // Listener lists for nested deliveries (a listener whose reaction ends other contacts).
    listenerScratch.resize(4);
    for (auto& list : listenerScratch) list.reserve(32);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet objects leave the world before the world goes; proxies own them.
    for (auto& b : bodies) {
        if (b && b->body && b->inWorld) world->removeRigidBody(b->body.get());
        if (b && b->rigidbody) b->rigidbody->proxy_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c && c->object) world->removeCollisionObject(c->object.get());
        if (c && c->collider) c->collider->proxy_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
    world.reset();
    solver.reset();
    broadphase.reset();
    ghostCallback.reset();
    dispatcher.reset();
    configuration.reset();
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get(World& world) {
    return world.GetOrAddSystem<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::Find(const World& world) {
    return world.GetSystem<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::CurrentOrNull();
    return world ? Find(*world) : nullptr;
}

size_t PhysicsWorld::ColliderCount() const {
    return impl->colliderCount;
}
size_t PhysicsWorld::BodyCount() const {
    return impl->bodyCount;
}
size_t PhysicsWorld::TriggerPairCount() const {
    return impl->triggerPairs.size();
}

detail::ColliderProxy* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == detail::kColliderTag)
        return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() == detail::kBodyTag) {
        const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->parts.size()) {
            return body->parts[static_cast<size_t>(childIndex)];
        }
        if (body->parts.size() == 1) return body->parts.front();
    }
    return nullptr;
}

// ---------------------------------------------------------------- [SECTION] Entering and leaving
void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_) return;
    Impl& m = *impl;
    uint32_t id;
    if (!m.freeColliderIds.empty()) {
        id = m.freeColliderIds.back();
        m.freeColliderIds.pop_back();
    } else {
        id = static_cast<uint32_t>(m.colliders.size());
        m.colliders.emplace_back();
    }
    m.colliders[id] = m.TakeSpare(m.spareColliders);
    ColliderProxy& proxy = *m.colliders[id];
    proxy.collider = &collider;
    proxy.id = id;
    collider.proxy_ = &proxy;
    ++m.colliderCount;
    if (!m.owner) m.owner = &collider.GetGameObject().GetWorld();
    proxy.watch.user = &proxy;
    proxy.watch.kind = detail::kColliderTag;
    collider.GetTransform().Watch(proxy.watch);
    m.homeless.push_back(id);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    Impl& m = *impl;
    // The pairs go first, so that the exits below see a world without this collider. The collider
    // itself lives on at least until the end of the frame, so the exits can still name it.
    m.ForgetContacts(proxy->id);
    m.Unhome(*proxy);
    collider.proxy_ = nullptr;
    const uint32_t id = proxy->id;
    m.KeepSpare(m.spareColliders, std::move(m.colliders[id]));
    m.freeColliderIds.push_back(id);
    --m.colliderCount;
    m.FlushDeferredExits();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.proxy_) return;
    Impl& m = *impl;
    uint32_t id;
    if (!m.freeBodyIds.empty()) {
        id = m.freeBodyIds.back();
        m.freeBodyIds.pop_back();
    } else {
        id = static_cast<uint32_t>(m.bodies.size());
        m.bodies.emplace_back();
    }
    m.bodies[id] = m.TakeSpare(m.spareBodies);
    BodyProxy& proxy = *m.bodies[id];
    proxy.rigidbody = &body;
    proxy.id = id;
    proxy.layer = body.GetGameObject().Layer();
    body.proxy_ = &proxy;
    ++m.bodyCount;
    // Colliders at and below the body that already are in the world move into it at the next sync.
    std::vector<Collider*>& below = m.collidersBelow;
    below.clear();
    body.GetGameObject().GetComponentsInChildren<Collider>(below, false);
    for (Collider* c : below) {
        if (c->proxy_) m.Unhome(*c->proxy_);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyProxy* proxy = body.proxy_;
    if (!proxy) return;
    Impl& m = *impl;
    // Its colliders stay in the world; the next sync makes them static (or parts of a body above).
    // Unhome takes each collider off the lists it walks: walk copies.
    std::vector<ColliderProxy*>& leaving = m.proxiesLeaving;
    leaving.assign(proxy->parts.begin(), proxy->parts.end());
    leaving.insert(leaving.end(), proxy->triggers.begin(), proxy->triggers.end());
    for (ColliderProxy* p : leaving) m.Unhome(*p);
    m.RemoveBodyFromWorld(*proxy);
    body.proxy_ = nullptr;
    const uint32_t id = proxy->id;
    m.KeepSpare(m.spareBodies, std::move(m.bodies[id]));
    m.freeBodyIds.push_back(id);
    --m.bodyCount;
}

// ---------------------------------------------------------------- [SECTION] Homes
void PhysicsWorld::Impl::Unhome(ColliderProxy& proxy) {
    if (!proxy.homed) return;
    proxy.homed = false;
    homeless.push_back(proxy.id);
    if (proxy.role == Role::BodyPart) {
        BodyProxy* body = proxy.body;
        if (body) {
            std::erase(body->parts, &proxy);
            if (body->compound) body->compound->removeChildShape(proxy.shape.get());
            body->partsDirty = true;
        }
    } else {
        if (proxy.object) world->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
        if (proxy.role == Role::Trigger && proxy.body) std::erase(proxy.body->triggers, &proxy);
    }
    proxy.shape.reset();
    proxy.sweepShape.reset();
    proxy.sweepRadius = proxy.sweepHalfSegment = -1.0f;
    proxy.body = nullptr;
    proxy.partIndex = -1;
}

void PhysicsWorld::Impl::Home(ColliderProxy& proxy) {
    Collider& c = *proxy.collider;
    const Transform& t = c.GetTransform();
    proxy.layer = c.Layer();
    proxy.trigger = c.isTrigger && c.GetKind() != Collider::Kind::Controller;
    proxy.scale = detail::AbsLossyScale(t);
    proxy.fields = detail::ReadShapeFields(c);
    proxy.dims = detail::ComputeDims(c, proxy.scale);
    proxy.version = t.WorldVersion();
    Rigidbody* rb = detail::FindBody(c);
    BodyProxy* body = rb ? rb->proxy_ : nullptr;

    if (c.GetKind() == Collider::Kind::Controller) {
        proxy.role = Role::Controller;
    } else if (proxy.trigger) {
        proxy.role = Role::Trigger;
    } else if (body) {
        proxy.role = Role::BodyPart;
    } else {
        proxy.role = Role::Static;
    }
    proxy.shape = MakeShape(proxy.dims);
    proxy.homed = true;

    if (proxy.role == Role::BodyPart) {
        proxy.body = body;
        body->parts.push_back(&proxy);
        body->partsDirty = true;
        return;
    }
    std::unique_ptr<btCollisionObject> object;
    int flags = 0;
    switch (proxy.role) {
        case Role::Trigger:
            object = std::make_unique<btGhostObject>();
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
            proxy.body = body;
            if (body) body->triggers.push_back(&proxy);
            break;
        case Role::Controller:
            object = std::make_unique<btCollisionObject>();
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        default:
            object = std::make_unique<btCollisionObject>();
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
    }
    object->setCollisionShape(proxy.shape.get());
    object->setCollisionFlags(flags);
    object->setFriction(detail::kFriction);
    object->setRestitution(detail::kRestitution);
    object->setUserPointer(&proxy);
    object->setUserIndex(detail::kColliderTag);
    // Nothing moves these but code, and the sync updates their boxes when it does.
    object->forceActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(ShapeTransform(c));
    proxy.object = std::move(object);
    world->addCollisionObject(proxy.object.get(), FilterGroup(proxy.layer), FilterMask(proxy.layer));
}

void PhysicsWorld::Impl::RebuildShape(ColliderProxy& proxy) {
    if (proxy.role == Role::BodyPart) {
        BodyProxy* body = proxy.body;
        if (body && body->compound) body->compound->removeChildShape(proxy.shape.get());
        proxy.shape = MakeShape(proxy.dims);
        if (body) body->partsDirty = true;
        return;
    }
    // A Bullet object keeps collision algorithms made for its old shape: leave and re-enter.
    world->removeCollisionObject(proxy.object.get());
    proxy.shape = MakeShape(proxy.dims);
    proxy.object->setCollisionShape(proxy.shape.get());
    proxy.object->setWorldTransform(ShapeTransform(*proxy.collider));
    proxy.sweepShape.reset();
    proxy.sweepRadius = proxy.sweepHalfSegment = -1.0f;
    world->addCollisionObject(proxy.object.get(), FilterGroup(proxy.layer), FilterMask(proxy.layer));
}

namespace {
// Wakes the sleeping dynamic bodies whose boxes overlap a region.
class Waker final : public btBroadphaseAabbCallback {
  public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == detail::kBodyTag && !object->isStaticOrKinematicObject() &&
            !object->isActive()) {
            object->activate(true);
        }
        return true;
    }
};
}  // namespace

void PhysicsWorld::Impl::PlaceObject(ColliderProxy& proxy) {
    if (!proxy.object) return;
    btCollisionObject& object = *proxy.object;
    const btTransform t = ShapeTransform(*proxy.collider);
    object.setWorldTransform(t);
    object.setInterpolationWorldTransform(t);
    if (proxy.role == Role::Trigger || !object.getBroadphaseHandle()) {
        world->updateSingleAabb(&object);
        return;
    }
    // Bullet wakes a sleeping body only for moving bodies beside it. A static collider or the
    // character moved by code wakes those around where it was (a box resting on a shelf that is
    // carried away must fall) and where it is now: one test of the box around both, as moves
    // between steps are short.
    Waker waker;
    const btBroadphaseProxy* handle = object.getBroadphaseHandle();
    btVector3 low = handle->m_aabbMin;
    btVector3 high = handle->m_aabbMax;
    world->updateSingleAabb(&object);
    low.setMin(handle->m_aabbMin);
    high.setMax(handle->m_aabbMax);
    broadphase->aabbTest(low, high, waker);
}

// ---------------------------------------------------------------- [SECTION] Sync
void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p, bool mayHaveMoved) {
    Collider& c = *p.collider;
    const Transform& t = c.GetTransform();
    // Only a proxy the journal named (or one without a home) pays for the walk up its parents.
    const uint64_t version = mayHaveMoved || !p.homed ? t.WorldVersion() : p.version;
    const bool moved = version != p.version;
    if (p.homed) {
        const bool trigger = c.isTrigger && c.GetKind() != Collider::Kind::Controller;
        if (trigger != p.trigger || c.Layer() != p.layer) {
            Unhome(p);
        } else if (moved && p.role != Role::Controller) {
            // Moved by code: it may have been put under a body, or taken out from under one.
            Rigidbody* rb = detail::FindBody(c);
            BodyProxy* now = rb ? rb->proxy_ : nullptr;
            if (now != p.body) Unhome(p);
        }
    }
    if (!p.homed) {
        Home(p);
        return;
    }
    if (moved) p.scale = detail::AbsLossyScale(t);
    bool reshaped = false;
    const detail::ShapeFields fields = detail::ReadShapeFields(c);
    if (moved || !(fields == p.fields)) {
        p.fields = fields;
        const detail::ShapeDims dims = detail::ComputeDims(c, p.scale);
        if (!(dims == p.dims)) {
            p.dims = dims;
            RebuildShape(p);
            reshaped = true;
        }
    }
    if (!reshaped && moved) {
        if (p.role == Role::BodyPart) {
            // Only a move relative to the body matters; the body's own move is handled below.
            const Transform& bt = p.body->rigidbody->GetTransform();
            const Quaternion toLocal = bt.Rotation().Inverse();
            Vector3 pos;
            Quaternion rot;
            detail::ShapePose(c, pos, rot);
            if (!Near(toLocal * (pos - bt.Position()), p.partPosition) ||
                !Near((toLocal * rot).Normalized(), p.partRotation)) {
                p.body->partsDirty = true;
            }
        } else {
            PlaceObject(p);
        }
    }
    p.version = version;
}

void PhysicsWorld::Impl::Sync(bool settings) {
    // Bodies: a layer change re-enters the body with its new filter.
    for (auto& slot : bodies) {
        if (!slot) continue;
        BodyProxy& b = *slot;
        const int layer = b.rigidbody->GetGameObject().Layer();
        if (layer != b.layer) {
            b.layer = layer;
            if (b.inWorld) {
                RemoveBodyFromWorld(b);
                AddBodyToWorld(b);
            }
        }
    }
    // Colliders the transform journal names: poses (and what a move may change).
    movedColliders.clear();
    if (owner) {
        owner->DrainMovedTransforms([this](TransformWatch& w) {
            if (w.kind != detail::kColliderTag) return;
            auto* p = static_cast<ColliderProxy*>(w.user);
            if (p->queued) return;
            p->queued = true;
            movedColliders.push_back(p);
        });
    }
    for (ColliderProxy* p : movedColliders) {
        p->queued = false;
        SyncCollider(*p, true);
    }
    movedColliders.clear();
    // Colliders without a home: new ones, and those a change of body, layer or trigger flag unhomed.
    for (size_t i = 0; i < homeless.size(); ++i) {
        ColliderProxy* p = ColliderById(homeless[i]);
        if (p && !p->homed) SyncCollider(*p, true);
    }
    homeless.clear();
    // Fields changed by code (size, centre, trigger flag, layer), poses left as they are.
    if (settings) {
        for (auto& slot : colliders) {
            if (slot) SyncCollider(*slot, false);
        }
        homeless.clear();  // what the sweep unhomed, it homed again at once
    }
    // Bodies: compounds, settings, poses moved by code.
    for (auto& slot : bodies) {
        if (!slot) continue;
        BodyProxy& b = *slot;
        if (b.partsDirty || !b.body) {
            RebuildBody(b);
            continue;
        }
        ApplyBodySettings(b, false);
        if (b.rigidbody->GetTransform().WorldVersion() != b.version) PlaceBody(b);
    }
}

void PhysicsWorld::SyncTransforms() {
    impl->Sync(false);
}

// ---------------------------------------------------------------- [SECTION] Step
void PhysicsWorld::Impl::WriteBack() {
    for (auto& slot : bodies) {
        if (!slot) continue;
        BodyProxy& b = *slot;
        if (!b.inWorld || b.kinematic) continue;
        // A sleeping body did not move, unless it fell asleep during this very step.
        if (!b.body->isActive() && !b.activeBeforeStep) continue;
        const btTransform& pose = b.body->getWorldTransform();
        const Quaternion r = FromBt(pose.getRotation());
        const Vector3 p = FromBt(pose.getOrigin()) - r * b.comOffset;
        Transform& t = b.rigidbody->GetTransform();
        t.SetPositionAndRotation(p, r);
        b.version = t.WorldVersion();
        for (ColliderProxy* part : b.parts) part->version = part->collider->GetTransform().WorldVersion();
        for (ColliderProxy* rider : b.triggers) {
            PlaceObject(*rider);
            rider->version = rider->collider->GetTransform().WorldVersion();
        }
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    fixedStep = dt;
    // 1. sync
    Sync(true);
    for (auto& slot : bodies) {
        if (slot && slot->body) {
            slot->activeBeforeStep = slot->body->isActive();
            slot->preStepVelocity =
                slot->activeBeforeStep ? FromBt(slot->body->getLinearVelocity()) : Vector3{};
        }
    }
    // 2. simulate
    world->stepSimulation(dt, 0);
    // 3. write, then refresh the broadphase so trigger candidates reflect the poses after the step
    WriteBack();
    world->updateAabbs();
    world->computeOverlappingPairs();
    // 4. contacts
    FindTriggerPairs();
    FindCollisionPairs();
    // 5. events
    DeliverPending();
}

void PhysicsWorld::OnFixedStep(float dt) {
    if (impl->colliderCount == 0 && impl->bodyCount == 0) return;
    impl->Step(dt);
    if (impl->topUpAfterStep) {
        // The new scene's colliders are all in the world now; what play adds on top comes from here.
        impl->topUpAfterStep = false;
        detail::TopUpBulletPools();
        impl->TopUpSpares();
    }
}

void PhysicsWorld::Impl::TopUpSpares() {
    while (spareColliders.size() < kSpareColliders)
        spareColliders.push_back(std::make_unique<ColliderProxy>());
    while (spareBodies.size() < kSpareBodies) spareBodies.push_back(std::make_unique<BodyProxy>());
}

void PhysicsWorld::OnSceneActivating(Scene&) {
    impl->topUpAfterStep = true;
}

// ---------------------------------------------------------------- [SECTION] Settings
Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl->gravity = g;
    impl->world->setGravity(ToBt(g));
    for (auto& slot : impl->bodies) {
        if (!slot || !slot->body) continue;
        slot->body->setGravity(slot->gravity && !slot->kinematic ? ToBt(g) : btVector3(0, 0, 0));
        slot->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision needs layers in 0..31");
        return;
    }
    uint32_t* mask = impl->collisionMask;
    if (ignore) {
        mask[a] &= ~LayerBit(b);
        mask[b] &= ~LayerBit(a);
    } else {
        mask[a] |= LayerBit(b);
        mask[b] |= LayerBit(a);
    }
    impl->RefreshLayers(a, b);
}

void PhysicsWorld::Impl::RefreshLayers(int a, int b) {
    // Everything on the two layers re-enters the world with the new filter at the next sync.
    for (auto& slot : colliders) {
        if (slot && slot->homed && (slot->layer == a || slot->layer == b)) Unhome(*slot);
    }
    for (auto& slot : bodies) {
        if (slot && (slot->layer == a || slot->layer == b)) {
            slot->partsDirty = true;
        }
    }
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl->LayersCollide(a, b);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer <= 31 ? impl->collisionMask[layer] : 0u;
}

}  // namespace engine
