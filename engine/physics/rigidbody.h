// Rigidbody: makes its object (and the colliders on it and below it) move under gravity, forces and
// contacts. After each fixed step a dynamic body writes its pose to its transform; a kinematic body
// follows its transform instead (moved by code or animation) and pushes dynamic bodies out of its way.
//
// Settings are plain fields, read before every step and every query: a change takes effect then.
// Moving the transform of a dynamic body by code teleports it (its velocity is kept).
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

namespace detail {
struct BodyProxy;
}

class Rigidbody final : public Component {
  public:
    enum class ForceMode : uint8_t {
        Force,           // newtons, acts for one fixed step (0.02 s): dv = F / mass * step
        Acceleration,    // m/s^2, acts for one fixed step whatever the mass
        Impulse,         // newton seconds, at once: dv = J / mass
        VelocityChange,  // m/s, at once whatever the mass
    };
    // Bits of `constraints`.
    enum Constraint : uint8_t {
        None = 0,
        FreezePositionX = 1 << 0,
        FreezePositionY = 1 << 1,
        FreezePositionZ = 1 << 2,
        FreezeRotationX = 1 << 3,
        FreezeRotationY = 1 << 4,
        FreezeRotationZ = 1 << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    float mass = 1.0f;  // kg, clamped to at least 1e-3
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;          // linear drag, 1/s: the speed loses about drag x speed per second
    float angularDrag = 0.05f;  // the same for the spin
    uint8_t constraints = None;

    // Linear velocity in m/s and spin in radians per second, world axes. Zero while out of the world.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Ignored by kinematic bodies and bodies out of the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A sleeping body costs nothing until a contact, a force or a velocity wakes it. Bodies fall asleep
    // on their own after resting for a moment.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const { return proxy_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    detail::BodyProxy* proxy_ = nullptr;  // owned by the physics world while in it
};

}  // namespace engine
