// The physics module's own plumbing, shared by its backend files. Game code has no business here.
// Bullet types are only forward-declared so that this header, too, pulls no third-party header in.
//
// Rationale: every collider in the world has one proxy, found by a stable id (a slot index), and
// every body one body proxy. Structure changes (a collider or body entering, a trigger flag or a
// layer changing, a body appearing above a static collider) only mark proxies as homeless; the next
// sync gives each homeless proxy its Bullet home:
//   Static      its own static collision object
//   Trigger     its own ghost object (candidates from the broadphase, confirmed shape against shape)
//   BodyPart    a child shape in its body's compound shape
//   Controller  its own kinematic capsule
// so that a body and its colliders can enable in any order and a deactivated hierarchy costs no
// rebuild of anything that is about to leave anyway.
//
// Syncs visit what changed, not every collider: each collider proxy hangs a TransformWatch on its
// transform, and the world's journal of moved transforms names the proxies whose poses may have
// changed. Queries and character moves sync those, the homeless proxies and the bodies (a few);
// the step also sweeps every collider for changed fields (size, centre, trigger flag, layer),
// which cost a few nanoseconds each without their poses.
//
// [SECTION] Shapes   [SECTION] Proxies   [SECTION] Contacts   [SECTION] Impl
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CharacterController;
class Rigidbody;

namespace detail {

// ---------------------------------------------------------------- [SECTION] Shapes
// The size of a shape after the lossy scale, and its centre in the object's local space.
struct ShapeDims {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 halfExtents;       // box, metres
    float radius = 0.0f;       // sphere and capsule, metres
    float halfSegment = 0.0f;  // capsule: half the distance between the two cap centres, metres
    int axis = 1;              // capsule: 0 = X, 1 = Y, 2 = Z
    Vector3 localCenter;       // the collider's `center` field
    bool operator==(const ShapeDims&) const = default;
};

// The collider's own shape fields, as set by code. Equal fields under an unchanged scale give equal
// dims, so the step's sweep over every collider compares these few floats instead of computing
// the dims of each (most colliders never change after the scene is built).
struct ShapeFields {
    Vector3 center;
    Vector3 size;  // box
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
    bool operator==(const ShapeFields&) const = default;
};
ShapeFields ReadShapeFields(const Collider& collider);

// Routes Bullet's allocations to pools (physics_memory.cpp); before any Bullet object exists.
void InstallBulletPools();
// Leaves a headroom of free blocks in every size class of this thread's pools (a few hundred KB at
// most), so that play can outgrow the load's peak without reaching malloc.
void TopUpBulletPools();
size_t FreeBulletBlocks(size_t sizeClass);  // this thread's, for tests

// Pure geometry, no physics world needed.
ShapeDims ComputeDims(const Collider& collider, Vector3 absLossyScale);
// World pose of the shape's centre (the transform's rotation; the centre offset scaled and rotated).
void ShapePose(const Collider& collider, Vector3& position, Quaternion& rotation);
Vector3 AbsLossyScale(const Transform& transform);
// The nearest Rigidbody in the world on the collider's object or above it, or null.
Rigidbody* FindBody(const Collider& collider);

// ---------------------------------------------------------------- [SECTION] Proxies
struct BodyProxy;

// Every surface alike: boxes slide a little and stop; nothing in a restaurant bounces.
inline constexpr float kFriction = 0.6f;
inline constexpr float kRestitution = 0.0f;

// Tags in btCollisionObject::getUserIndex(), so a Bullet object leads back to its proxy.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

struct ColliderProxy {
    enum class Role : uint8_t { Static, Trigger, BodyPart, Controller };

    ColliderProxy();
    ~ColliderProxy();

    Collider* collider = nullptr;
    uint32_t id = 0;
    Role role = Role::Static;
    bool homed = false;    // has its Bullet home (see the rationale at the top)
    bool trigger = false;  // isTrigger as applied
    int layer = 0;         // layer as applied
    uint64_t version = 0;  // Transform::WorldVersion as applied
    TransformWatch watch;  // on the collider's transform, while the proxy lives
    bool queued = false;   // listed in movedColliders of the sync running now
    Vector3 scale = Vector3::One();
    ShapeDims dims;
    ShapeFields fields;         // the collider's fields dims was last computed from (with `scale`)
    BodyProxy* body = nullptr;  // the body it belongs to (parts, and triggers riding on a body)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static, Trigger, Controller
    // BodyPart: pose relative to the body's transform (not its centre of mass).
    Vector3 partPosition;
    Quaternion partRotation;
    int partIndex = -1;
    // Controller: the capsule grown by skinWidth, used for sweeps.
    std::unique_ptr<btConvexShape> sweepShape;
    float sweepRadius = -1.0f;
    float sweepHalfSegment = -1.0f;
};

struct BodyProxy {
    BodyProxy();
    ~BodyProxy();

    Rigidbody* rigidbody = nullptr;
    uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> parts;     // in compound child order
    std::vector<ColliderProxy*> triggers;  // triggers riding on this body
    bool partsDirty = true;                // the compound must be rebuilt
    bool inWorld = false;
    Vector3 comOffset;  // centre of mass in the body's local frame, metres
    // Settings as applied.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    uint8_t constraints = 0;
    int layer = 0;
    float dampingStep = 0.0f;  // the fixed step the damping was converted for
    // Transform bookkeeping.
    uint64_t version = 0;
    Vector3 preStepVelocity;  // m/s, for the relative velocity of collisions
    bool activeBeforeStep = false;
};

// ---------------------------------------------------------------- [SECTION] Contacts
struct TriggerPair {
    uint64_t key = 0;        // trigger id << 32 | other id
    bool announced = false;  // its enter has been delivered
};

struct PendingContact {
    enum class Type : uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
    Type type = Type::TriggerEnter;
    uint64_t key = 0;
    Ref<Collider> a;  // the trigger, or the first collider of a collision
    Ref<Collider> b;
    Collision forA;  // collisions only
    Collision forB;
};

// One collider a ray crossed, before it is sorted and turned into a hit.
struct RayFound {
    ColliderProxy* proxy = nullptr;
    float fraction = 1.0f;
    Vector3 normal;
};

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}
inline uint32_t PairHigh(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
inline uint32_t PairLow(uint64_t key) {
    return static_cast<uint32_t>(key & 0xFFFFFFFFu);
}

}  // namespace detail

// ---------------------------------------------------------------- [SECTION] Impl
struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet.
    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btGhostPairCallback> ghostCallback;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // Proxies by id; a null slot is free.
    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;
    std::vector<uint32_t> freeColliderIds;
    std::vector<uint32_t> homeless;                      // ids of proxies unhomed since the last sync
    std::vector<detail::ColliderProxy*> movedColliders;  // scratch of one sync
    World* owner = nullptr;                              // whose transform journal the syncs drain
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies;
    std::vector<uint32_t> freeBodyIds;
    size_t colliderCount = 0;
    size_t bodyCount = 0;
    // Proxies of colliders and bodies that left, kept for the next to enter: a table's pop-up or a
    // box picked up enters and leaves all day, and a fresh proxy each time would be an allocation.
    static constexpr size_t kSpareColliders = 64;  // kept ready after a scene comes in
    static constexpr size_t kSpareBodies = 16;
    void TopUpSpares();
    std::vector<std::unique_ptr<detail::ColliderProxy>> spareColliders;
    std::vector<std::unique_ptr<detail::BodyProxy>> spareBodies;
    std::vector<Collider*> collidersBelow;               // scratch of Add(Rigidbody)
    std::vector<detail::ColliderProxy*> proxiesLeaving;  // scratch of Remove(Rigidbody)

    // Settings.
    uint32_t collisionMask[32];
    Vector3 gravity;
    float fixedStep = 0.02f;  // seconds, the last fixed step taken
    // A scene came in (or the world is new): top the pools and the spare proxies up after the next step.
    bool topUpAfterStep = true;

    // Contacts.
    std::vector<detail::TriggerPair> triggerPairs;  // sorted by key
    std::vector<detail::TriggerPair> triggerScratch;
    std::vector<uint64_t> foundTriggerKeys;
    std::vector<uint64_t> collisionPairs;  // sorted; low id << 32 | high id
    std::vector<uint64_t> foundCollisionKeys;
    std::vector<detail::PendingContact> foundCollisions;
    std::vector<detail::PendingContact> pending;               // the snapshot being delivered
    std::vector<detail::PendingContact> deferredExits;         // exits of colliders that left the world
    std::vector<std::vector<Ref<Component>>> listenerScratch;  // one list per delivery depth
    int deliveryDepth = 0;

    // Queries.
    std::vector<detail::RayFound> rayFound;  // scratch of RaycastAll

    // A proxy as freshly made, from the spares when there is one.
    template <typename Proxy>
    static std::unique_ptr<Proxy> TakeSpare(std::vector<std::unique_ptr<Proxy>>& spares) {
        if (spares.empty()) return std::make_unique<Proxy>();
        std::unique_ptr<Proxy> proxy = std::move(spares.back());
        spares.pop_back();
        return proxy;
    }
    // Clears a proxy that left (its destructor lets go of its transform and its Bullet objects) and
    // keeps it; a body proxy keeps the room of its part lists.
    template <typename Proxy>
    static void KeepSpare(std::vector<std::unique_ptr<Proxy>>& spares, std::unique_ptr<Proxy> proxy) {
        Proxy* p = proxy.get();
        if constexpr (std::is_same_v<Proxy, detail::BodyProxy>) {
            std::vector<detail::ColliderProxy*> parts = std::move(p->parts);
            std::vector<detail::ColliderProxy*> triggers = std::move(p->triggers);
            std::destroy_at(p);
            std::construct_at(p);
            parts.clear();
            triggers.clear();
            p->parts = std::move(parts);
            p->triggers = std::move(triggers);
        } else {
            std::destroy_at(p);
            std::construct_at(p);
        }
        spares.push_back(std::move(proxy));
    }

    // ---- physics_world.cpp (bodies: physics_bodies.cpp)
    detail::ColliderProxy* ColliderById(uint32_t id) const {
        return id < colliders.size() ? colliders[id].get() : nullptr;
    }
    // settings: also sweep every collider's fields (the step); without, only what moved, what is
    // homeless and the bodies (queries, character moves, body setters).
    void Sync(bool settings);
    void SyncCollider(detail::ColliderProxy& proxy, bool mayHaveMoved);
    void Step(float dt);
    void WriteBack();
    void Unhome(detail::ColliderProxy& proxy);
    void Home(detail::ColliderProxy& proxy);
    void RebuildShape(detail::ColliderProxy& proxy);
    void PlaceObject(detail::ColliderProxy& proxy);
    void RebuildBody(detail::BodyProxy& body);
    void ApplyBodySettings(detail::BodyProxy& body, bool force);
    void PlaceBody(detail::BodyProxy& body);
    void AddBodyToWorld(detail::BodyProxy& body);
    void RemoveBodyFromWorld(detail::BodyProxy& body);
    void RefreshLayers(int layerA, int layerB);
    int FilterGroup(int layer) const { return static_cast<int>(1u << static_cast<uint32_t>(layer)); }
    int FilterMask(int layer) const { return static_cast<int>(collisionMask[layer]); }
    bool LayersCollide(int a, int b) const { return (collisionMask[a] >> static_cast<uint32_t>(b)) & 1u; }
    // The collider behind a Bullet object (and, for a body, the child shape index), or null.
    detail::ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;

    // ---- contacts.cpp
    void FindTriggerPairs();
    void FindCollisionPairs();
    void DeliverPending();
    // Drops the collider's pairs; the exits of announced ones go to deferredExits.
    void ForgetContacts(uint32_t colliderId);
    void FlushDeferredExits();
    void DeliverPair(Collider& a, Collider& b, bool enter);
    void DeliverTrigger(Collider& self, Collider& other, bool enter);
    void DeliverCollision(Collider& self, const Collision& collision);
    std::vector<Ref<Component>>& Listeners(Collider& collider);
};

}  // namespace engine
