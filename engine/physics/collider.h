// Colliders: the shapes the physics world knows, and what a contact tells its listeners.
//
// A collider is in the world while it is enabled and its object is active in the hierarchy; it
// follows its transform (position, rotation and lossy scale). Its layer is its object's layer
// (0..31). A collider on an object with a Rigidbody, or under one in the hierarchy, is part of that
// body (AttachedRigidbody); otherwise it is static, and a static collider moved by code is synced to
// the world before the next step or query.
//
// Contacts (delivered to every component of both objects, and of the body's object when the collider
// sits on a child of it):
//   OnTriggerEnter / OnTriggerExit  a trigger and another collider start or stop touching, when at
//                                   least one of the two belongs to a Rigidbody or is a character
//                                   controller. Exactly one exit follows each enter: leaving the world
//                                   (disable, deactivate, destroy) sends the exits at once, to both sides.
//   OnCollisionEnter                two solid colliders start touching, when at least one belongs to a
//                                   non-kinematic Rigidbody.
//
// [SECTION] Bounds and Collision   [SECTION] Collider   [SECTION] Shapes
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
}

// ---------------------------------------------------------------- [SECTION] Bounds and Collision
// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size along each axis, metres, >= 0

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& other) const;
};

// What one side of a new contact hears about the other side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null when it is static
    Vector3 relativeVelocity;        // the other's velocity minus this one's, m/s, before the step
    Vector3 point;                   // a contact point, world
    Vector3 normal;                  // unit, pointing from the other collider towards this one
};

// ---------------------------------------------------------------- [SECTION] Collider
class Collider : public Component {
  public:
    enum class Kind : uint8_t { Box, Sphere, Capsule, Controller };

    // Offset of the shape from the object's origin, in the object's local space (scaled with it).
    Vector3 center;
    // A trigger reports overlaps and never blocks anything. Ignored by the character controller.
    bool isTrigger = false;

    Kind GetKind() const { return kind_; }
    int Layer() const { return GetGameObject().Layer(); }
    // The body this collider is part of (on its object or the nearest one above it), or null.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape, from the current transform.
    engine::Bounds Bounds() const;
    // Whether the collider is in the physics world right now (enabled and active).
    bool IsInWorld() const { return proxy_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Collider(Kind kind) : kind_(kind) {}

  private:
    friend class PhysicsWorld;
    Kind kind_;
    detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world while in it
};

// ---------------------------------------------------------------- [SECTION] Shapes
class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Kind::Box) {}
    Vector3 size = Vector3::One();  // full edge lengths in local space, metres
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius = 0.5f;  // metres; scaled by the largest axis of the lossy scale
};

class CapsuleCollider final : public Collider {
  public:
    enum Axis : int { X = 0, Y = 1, Z = 2 };
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius = 0.5f;  // metres; scaled by the larger of the two axes across the capsule
    float height = 2.0f;  // end to end including both caps, metres; at least 2 x radius
    int direction = Y;    // local axis the capsule lies along
};

}  // namespace engine
