// Contacts: trigger pairs, new collision pairs, and the delivery of their events.
//
// Triggers: Bullet's ghost objects list candidates from the broadphase's loose bounding boxes, which
// overlap early and part late. Every step each candidate is confirmed shape against shape (GJK on
// the convex cores, margins added back, all on the stack: no collision algorithm, manifold or
// result is made, so the pass allocates nothing), so an enter fires when the shapes first touch and
// an exit when they part. A pair's enter is "announced" once delivered; an exit is only ever sent
// for an announced pair, and only once, whether the pair parts in the step or one side leaves the
// world.
//
// [SECTION] Trigger pairs   [SECTION] Collision pairs   [SECTION] Forgetting   [SECTION] Delivery
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::PendingContact;
using Role = detail::ColliderProxy::Role;

namespace {
// Shapes closer than this count as touching (metres; negative distances are overlaps).
constexpr float kTriggerTouchDistance = 0.0f;
// Solid contacts: Bullet keeps points a little apart before they touch; a resting box jitters around 0.
constexpr float kCollisionTouchDistance = 0.01f;

Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool BoxesOverlap(const btVector3& lowA, const btVector3& highA, const btVector3& lowB,
                  const btVector3& highB) {
    return lowA.x() <= highB.x() && lowB.x() <= highA.x() && lowA.y() <= highB.y() && lowB.y() <= highA.y() &&
           lowA.z() <= highB.z() && lowB.z() <= highA.z();
}

// Whether two convex shapes touch: GJK between their cores (a box shrunk by its margin, a sphere's
// centre, a capsule's segment), then the margins taken off the distance. Cores that intersect touch
// at once; should GJK give up (degenerate simplices), EPA decides.
bool ConvexTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                 const btTransform& tb) {
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) {
        return r.distance - a->getMargin() - b->getMargin() <= kTriggerTouchDistance;
    }
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(a, ta, b, tb, guess, r);
}

Vector3 VelocityOf(const ColliderProxy& p) {
    return p.body && !p.body->kinematic ? p.body->preStepVelocity : Vector3{};
}

bool IsDynamicBody(const btCollisionObject* o) {
    return o->getUserIndex() == detail::kBodyTag && !o->isStaticOrKinematicObject();
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Trigger pairs
void PhysicsWorld::Impl::FindTriggerPairs() {
    foundTriggerKeys.clear();
    for (const auto& slot : colliders) {
        if (!slot || !slot->homed || slot->role != Role::Trigger) continue;
        const ColliderProxy& trigger = *slot;
        auto* ghost = static_cast<btGhostObject*>(trigger.object.get());
        const btBroadphaseProxy* ghostBox = ghost->getBroadphaseHandle();
        if (!ghostBox) continue;
        const auto* ghostShape = static_cast<const btConvexShape*>(ghost->getCollisionShape());
        const btTransform& ghostPose = ghost->getWorldTransform();
        const int count = ghost->getNumOverlappingObjects();
        for (int i = 0; i < count; ++i) {
            btCollisionObject* other = ghost->getOverlappingObject(i);
            if (other->getUserIndex() == detail::kColliderTag) {
                const auto* o = static_cast<const ColliderProxy*>(other->getUserPointer());
                // A pair reports only when one side can move by physics or is a character.
                const bool otherMoves = o->role == Role::Controller || o->body != nullptr;
                if (!otherMoves && !trigger.body) continue;
                // Two triggers: the one with the lower id looks after the pair.
                if (o->role == Role::Trigger && o->id < trigger.id) continue;
            } else if (other->getUserIndex() == detail::kBodyTag) {
                if (static_cast<const BodyProxy*>(other->getUserPointer())->parts.empty()) continue;
            } else {
                continue;
            }
            const btBroadphaseProxy* otherBox = other->getBroadphaseHandle();
            if (!otherBox || !BoxesOverlap(ghostBox->m_aabbMin, ghostBox->m_aabbMax, otherBox->m_aabbMin,
                                           otherBox->m_aabbMax)) {
                continue;  // a candidate the broadphase has not yet let go of
            }
            if (other->getUserIndex() == detail::kColliderTag) {
                const auto* o = static_cast<const ColliderProxy*>(other->getUserPointer());
                const auto* shape = static_cast<const btConvexShape*>(other->getCollisionShape());
                if (ConvexTouch(ghostShape, ghostPose, shape, other->getWorldTransform())) {
                    foundTriggerKeys.push_back(detail::PairKey(trigger.id, o->id));
                }
                continue;
            }
            // A body: each part of its compound on its own, keyed by the part's collider.
            const auto* body = static_cast<const BodyProxy*>(other->getUserPointer());
            const auto* compound = static_cast<const btCompoundShape*>(other->getCollisionShape());
            const int parts = std::min(compound->getNumChildShapes(), static_cast<int>(body->parts.size()));
            for (int k = 0; k < parts; ++k) {
                const btTransform pose = other->getWorldTransform() * compound->getChildTransform(k);
                const auto* shape = static_cast<const btConvexShape*>(compound->getChildShape(k));
                btVector3 low, high;
                shape->getAabb(pose, low, high);
                if (!BoxesOverlap(ghostBox->m_aabbMin, ghostBox->m_aabbMax, low, high)) continue;
                if (ConvexTouch(ghostShape, ghostPose, shape, pose)) {
                    foundTriggerKeys.push_back(
                        detail::PairKey(trigger.id, body->parts[static_cast<size_t>(k)]->id));
                }
            }
        }
    }
    std::sort(foundTriggerKeys.begin(), foundTriggerKeys.end());
    foundTriggerKeys.erase(std::unique(foundTriggerKeys.begin(), foundTriggerKeys.end()),
                           foundTriggerKeys.end());

    // Merge the old pairs with the pairs found now: parted pairs exit, new ones enter.
    triggerScratch.clear();
    size_t i = 0, j = 0;
    const size_t oldCount = triggerPairs.size(), newCount = foundTriggerKeys.size();
    while (i < oldCount || j < newCount) {
        const bool takeOld = j == newCount || (i < oldCount && triggerPairs[i].key < foundTriggerKeys[j]);
        const bool takeNew = i == oldCount || (j < newCount && foundTriggerKeys[j] < triggerPairs[i].key);
        if (takeOld) {
            const detail::TriggerPair& pair = triggerPairs[i++];
            if (pair.announced) {
                PendingContact e;
                e.type = PendingContact::Type::TriggerExit;
                e.key = pair.key;
                e.a = ColliderById(detail::PairHigh(pair.key))->collider;
                e.b = ColliderById(detail::PairLow(pair.key))->collider;
                pending.push_back(e);
            }
        } else if (takeNew) {
            const uint64_t key = foundTriggerKeys[j++];
            triggerScratch.push_back({key, false});
            PendingContact e;
            e.type = PendingContact::Type::TriggerEnter;
            e.key = key;
            e.a = ColliderById(detail::PairHigh(key))->collider;
            e.b = ColliderById(detail::PairLow(key))->collider;
            pending.push_back(e);
        } else {
            triggerScratch.push_back(triggerPairs[i++]);
            ++j;
        }
    }
    triggerPairs.swap(triggerScratch);
}

// ---------------------------------------------------------------- [SECTION] Collision pairs
void PhysicsWorld::Impl::FindCollisionPairs() {
    foundCollisionKeys.clear();
    foundCollisions.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* objectA = m->getBody0();
        const btCollisionObject* objectB = m->getBody1();
        if (!IsDynamicBody(objectA) && !IsDynamicBody(objectB)) continue;
        for (int k = 0; k < contacts; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kCollisionTouchDistance) continue;
            ColliderProxy* a = Resolve(objectA, pt.m_index0);
            ColliderProxy* b = Resolve(objectB, pt.m_index1);
            if (!a || !b || a == b || a->role == Role::Controller || b->role == Role::Controller) continue;
            const uint64_t key =
                a->id < b->id ? detail::PairKey(a->id, b->id) : detail::PairKey(b->id, a->id);
            foundCollisionKeys.push_back(key);
            if (std::binary_search(collisionPairs.begin(), collisionPairs.end(), key)) continue;
            const bool seen = std::any_of(foundCollisions.begin(), foundCollisions.end(),
                                          [key](const PendingContact& e) { return e.key == key; });
            if (seen) continue;
            PendingContact e;
            e.type = PendingContact::Type::CollisionEnter;
            e.key = key;
            e.a = a->collider;
            e.b = b->collider;
            const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            const Vector3 normalTowardsA = FromBt(pt.m_normalWorldOnB).Normalized();
            const Vector3 va = VelocityOf(*a), vb = VelocityOf(*b);
            e.forA = {b->collider, b->body ? b->body->rigidbody : nullptr, vb - va, point, normalTowardsA};
            e.forB = {a->collider, a->body ? a->body->rigidbody : nullptr, va - vb, point, -normalTowardsA};
            foundCollisions.push_back(e);
        }
    }
    std::sort(foundCollisionKeys.begin(), foundCollisionKeys.end());
    foundCollisionKeys.erase(std::unique(foundCollisionKeys.begin(), foundCollisionKeys.end()),
                             foundCollisionKeys.end());
    collisionPairs.swap(foundCollisionKeys);
    pending.insert(pending.end(), foundCollisions.begin(), foundCollisions.end());
}

// ---------------------------------------------------------------- [SECTION] Forgetting
void PhysicsWorld::Impl::ForgetContacts(uint32_t id) {
    size_t kept = 0;
    for (const detail::TriggerPair& pair : triggerPairs) {
        if (detail::PairHigh(pair.key) != id && detail::PairLow(pair.key) != id) {
            triggerPairs[kept++] = pair;
            continue;
        }
        if (!pair.announced) continue;
        PendingContact e;
        e.type = PendingContact::Type::TriggerExit;
        e.key = pair.key;
        e.a = ColliderById(detail::PairHigh(pair.key))->collider;
        e.b = ColliderById(detail::PairLow(pair.key))->collider;
        deferredExits.push_back(e);
    }
    triggerPairs.resize(kept);
    std::erase_if(collisionPairs,
                  [id](uint64_t key) { return detail::PairHigh(key) == id || detail::PairLow(key) == id; });
}

// ---------------------------------------------------------------- [SECTION] Delivery
std::vector<Ref<Component>>& PhysicsWorld::Impl::Listeners(Collider& collider) {
    if (listenerScratch.size() <= static_cast<size_t>(deliveryDepth)) listenerScratch.emplace_back();
    std::vector<Ref<Component>>& list = listenerScratch[static_cast<size_t>(deliveryDepth)];
    list.clear();
    auto gather = [&list](const GameObject& object) {
        for (const auto& c : object.Components()) {
            if (c->IsCreated() && !c->IsDestroyRequested()) list.emplace_back(c.get());
        }
    };
    const GameObject& own = collider.GetGameObject();
    gather(own);
    if (Rigidbody* body = collider.AttachedRigidbody()) {
        if (&body->GetGameObject() != &own) gather(body->GetGameObject());
    }
    return list;
}

void PhysicsWorld::Impl::DeliverTrigger(Collider& self, Collider& other, bool enter) {
    std::vector<Ref<Component>>& list = Listeners(self);
    ++deliveryDepth;  // a listener may cause exits of its own, which need a list of their own
    for (const Ref<Component>& ref : list) {
        Component* c = ref.Get();
        if (!c) continue;
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
    --deliveryDepth;
}

void PhysicsWorld::Impl::DeliverCollision(Collider& self, const Collision& collision) {
    std::vector<Ref<Component>>& list = Listeners(self);
    ++deliveryDepth;
    for (const Ref<Component>& ref : list) {
        if (Component* c = ref.Get()) c->OnCollisionEnter(collision);
    }
    --deliveryDepth;
}

void PhysicsWorld::Impl::DeliverPair(Collider& a, Collider& b, bool enter) {
    DeliverTrigger(a, b, enter);
    DeliverTrigger(b, a, enter);
}

void PhysicsWorld::Impl::FlushDeferredExits() {
    // Exits of colliders that left the world while a listener ran wait until both sides of the event
    // being delivered have heard it, so that nobody hears an exit before its enter. Delivering them may
    // defer more; the loop takes those too.
    if (deliveryDepth > 0) return;
    for (size_t i = 0; i < deferredExits.size(); ++i) {
        const PendingContact e = deferredExits[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (a && b) DeliverPair(*a, *b, false);
    }
    deferredExits.clear();
}

void PhysicsWorld::Impl::DeliverPending() {
    if (pending.empty()) return;
    // Exits, then enters, then collisions. Listeners never add to `pending` (only a step does), but
    // they may switch colliders off, which removes pairs and defers those exits (see above).
    using Type = PendingContact::Type;
    for (const Type type : {Type::TriggerExit, Type::TriggerEnter, Type::CollisionEnter}) {
        for (size_t i = 0; i < pending.size(); ++i) {
            const PendingContact& e = pending[i];
            if (e.type != type) continue;
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b) continue;
            if (type == Type::TriggerExit) {
                DeliverPair(*a, *b, false);
            } else if (type == Type::TriggerEnter) {
                // Skipped when the pair ended meanwhile (one side left the world in an earlier listener).
                auto it =
                    std::lower_bound(triggerPairs.begin(), triggerPairs.end(), e.key,
                                     [](const detail::TriggerPair& p, uint64_t k) { return p.key < k; });
                if (it == triggerPairs.end() || it->key != e.key || it->announced) continue;
                it->announced = true;
                DeliverPair(*a, *b, true);
            } else {
                if (!a->IsInWorld() || !b->IsInWorld()) continue;
                const Collision forA = e.forA;
                const Collision forB = e.forB;
                DeliverCollision(*a, forA);
                DeliverCollision(*b, forB);
            }
            FlushDeferredExits();
        }
    }
    pending.clear();
}

}  // namespace engine
