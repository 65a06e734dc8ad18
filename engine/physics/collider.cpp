// Collider geometry (no physics world needed) and the hooks that put colliders into the world.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Shapes thinner than this (metres) are grown to it: Bullet cannot collide a flat box reliably.
constexpr float kMinimumExtent = 0.001f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Any index other than 0 or 1 reads z, so callers keep it within 0 to 2, by clamping or with % 3.
float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
}  // namespace

// ---------------------------------------------------------------- Bounds
bool Bounds::Contains(Vector3 p) const {
    // Points exactly on a face count as inside.
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The boxes overlap only if their ranges overlap on all three axes; one separating axis is enough
// to fail. Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const engine::Bounds& other) const {
    const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// ---------------------------------------------------------------- geometry
namespace detail {

// ComputeDims needs scales without a sign: a mirrored object (scale -1) would otherwise give
// negative sizes, which its lower limits would collapse to kMinimumExtent.
Vector3 AbsLossyScale(const Transform& transform) {
    return Abs(transform.LossyScale());
}

// Copies the raw fields, before scale, limits or clamping. Those the collider's kind does not use
// keep their defaults; a controller leaves direction alone because its axis is fixed to y in
// ComputeDims.
ShapeFields ReadShapeFields(const Collider& collider) {
    ShapeFields f;
    f.center = collider.center;
    switch (collider.GetKind()) {
        case Collider::Kind::Box:
            f.size = static_cast<const BoxCollider&>(collider).size;
            break;
        case Collider::Kind::Sphere:
            f.radius = static_cast<const SphereCollider&>(collider).radius;
            break;
        case Collider::Kind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            f.radius = c.radius;
            f.height = c.height;
            f.direction = c.direction;
            break;
        }
        case Collider::Kind::Controller: {
            const auto& c = static_cast<const CharacterController&>(collider);
            f.radius = c.radius;
            f.height = c.height;
            break;
        }
    }
    return f;
}

// `s` is the absolute world scale (see AbsLossyScale). Sizes come out scaled, but localCenter
// stays in the object's space.
ShapeDims ComputeDims(const Collider& collider, Vector3 s) {
    ShapeDims d;
    d.kind = collider.GetKind();
    d.localCenter = collider.center;
    switch (d.kind) {
        case Collider::Kind::Box: {
            const Vector3 size = Abs(static_cast<const BoxCollider&>(collider).size);
            // A size of 2 at scale 1.5 gives a half extent of 1.5. The minimum applies to the half
            // extent, so a side of 0 ends up 0.002 m thick.
            d.halfExtents = {std::max(size.x * s.x * 0.5f, kMinimumExtent),
                             std::max(size.y * s.y * 0.5f, kMinimumExtent),
                             std::max(size.z * s.z * 0.5f, kMinimumExtent)};
            break;
        }
        case Collider::Kind::Sphere: {
            const float r = std::fabs(static_cast<const SphereCollider&>(collider).radius);
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, 1) becomes 1.
            d.radius = std::max(r * std::max({s.x, s.y, s.z}), kMinimumExtent);
            break;
        }
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller: {
            float radius = 0.0f, height = 0.0f;
            if (d.kind == Collider::Kind::Capsule) {
                const auto& c = static_cast<const CapsuleCollider&>(collider);
                radius = c.radius;
                height = c.height;
                d.axis = std::clamp(c.direction, 0, 2);
            } else {
                const auto& c = static_cast<const CharacterController&>(collider);
                radius = c.radius;
                height = c.height;
                d.axis = 1;
            }
            const float along = Axis(s, d.axis);
            // The two axes across the capsule, found by wrapping round: for y (1) they are z (2)
            // and x (0). The larger scale wins, which keeps the cross-section circular.
            const float across = std::max(Axis(s, (d.axis + 1) % 3), Axis(s, (d.axis + 2) % 3));
            d.radius = std::max(std::fabs(radius) * across, kMinimumExtent);
            // Height includes both caps, so the radius comes off each half: height 2 and radius
            // 0.5 leave a half segment of 0.5. When the height is under twice the scaled radius
            // this stops at 0 and the shape is a sphere, taller than the height asked for.
            d.halfSegment = std::max(std::fabs(height) * along * 0.5f - d.radius, 0.0f);
            break;
        }
    }
    return d;
}

// The centre still follows the whole transform, even for a controller; only the rotation is
// dropped.
void ShapePose(const Collider& collider, Vector3& position, Quaternion& rotation) {
    const Transform& t = collider.GetTransform();
    position = t.TransformPoint(collider.center);
    // A character stays upright whatever its body's rotation.
    rotation = collider.GetKind() == Collider::Kind::Controller ? Quaternion::Identity() : t.Rotation();
}

// Searches from the collider's own object up through its parents, so the nearest usable body wins.
// Bodies out of the world or about to be destroyed are passed over and the search goes on above
// them.
Rigidbody* FindBody(const Collider& collider) {
    if (collider.GetKind() == Collider::Kind::Controller) return nullptr;
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->IsInWorld() && !body->IsDestroyRequested()) return body;
        }
    }
    return nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------- Collider
Rigidbody* Collider::AttachedRigidbody() const {
    // A homed proxy already records its body, so the hierarchy is not walked; a null body there
    // means the collider has none.
    if (proxy_ && proxy_->homed) {
        return proxy_->body ? proxy_->body->rigidbody : nullptr;
    }
    return detail::FindBody(*this);
}

engine::Bounds Collider::Bounds() const {
    // Worked out from the current fields and transform rather than the proxy, so it also answers
    // for a collider that is not in the world.
    const detail::ShapeDims d = detail::ComputeDims(*this, detail::AbsLossyScale(GetTransform()));
    Vector3 position;
    Quaternion rotation;
    detail::ShapePose(*this, position, rotation);
    // Extents of a rotated box: each world axis gathers the absolute projections of the local ones.
    Vector3 local;
    switch (d.kind) {
        case Kind::Box:
            local = d.halfExtents;
            break;
        case Kind::Sphere:
            return {position, Vector3{d.radius, d.radius, d.radius}};
        case Kind::Capsule:
        case Kind::Controller: {
            const Vector3 axis =
                rotation *
                (d.axis == 0 ? Vector3::Right() : (d.axis == 1 ? Vector3::Up() : Vector3::Forward()));
            // The box of the inner segment, widened by the radius on every axis. Half segment 0.5
            // and radius 0.5 give (0.5, 1, 0.5) upright; tilted 45 degrees from y towards x, x and
            // y both become about 0.85.
            const Vector3 half = Abs(axis * d.halfSegment);
            return {position, half + Vector3{d.radius, d.radius, d.radius}};
        }
    }
    // Only boxes get here. A box with half extents of 1 turned 45 degrees about y reaches about
    // 1.41 on x and z, and still 1 on y.
    const Vector3 ax = Abs(rotation * Vector3::Right()) * local.x;
    const Vector3 ay = Abs(rotation * Vector3::Up()) * local.y;
    const Vector3 az = Abs(rotation * Vector3::Forward()) * local.z;
    return {position, ax + ay + az};
}

void Collider::OnEnable() {
    PhysicsWorld::Get(GetGameObject().GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    // Find can return null, and then there is nothing to be removed from.
    if (PhysicsWorld* world = PhysicsWorld::Find(GetGameObject().GetWorld())) world->Remove(*this);
}

}  // namespace engine
