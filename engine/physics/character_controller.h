// CharacterController: an upright capsule moved by code with collide-and-slide (the player's body).
//
// Move(delta) runs at once, from the caller's per-frame step, in three passes:
//   up     lift by stepOffset (when moving sideways) plus any upward part of the motion
//   side   the horizontal motion, sliding along what it meets for up to a few iterations; walkable
//          slopes (at most slopeLimit from level) are climbed, steeper ones and anything higher than
//          stepOffset above the feet block like walls
//   down   back down by the lift plus any downward part of the motion, landing on what lies below;
//          a step that would end on a too-steep slope is undone and the move is retried without it
// The capsule keeps skinWidth of clearance from what it touches, so it rests skinWidth above the floor.
// It blocks rigid bodies (as a kinematic shape), counts as a body for triggers, and is hit by rays.
// It is never pushed by the simulation and has no gravity of its own: the caller accumulates its
// vertical speed and passes it in the motion.
//
// Disabling the component (or its object) takes the capsule out of the world; code may then move the
// transform freely.
#pragma once

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

class CharacterController final : public Collider {
  public:
    // Bits of the value Move returns.
    enum CollisionFlags : uint8_t {
        None = 0,
        Sides = 1 << 0,  // touched something on the way sideways
        Above = 1 << 1,  // the upward motion met a ceiling
        Below = 1 << 2,  // stands on something (grounded)
    };

    CharacterController() : Collider(Kind::Controller) {}

    float radius = 0.5f;       // metres
    float height = 2.0f;       // end to end, metres; at least 2 x radius
    float stepOffset = 0.3f;   // tallest step climbed without jumping, metres
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees from level
    float skinWidth = 0.08f;   // clearance kept from other colliders, metres
    // Motions shorter than this (metres) are not attempted; the body stays put.
    float minMoveDistance = 0.001f;

    // Moves by `motion` (world metres) and returns the CollisionFlags bits met on the way. Returns None
    // and does nothing while the controller is out of the world.
    uint8_t Move(Vector3 motion);
    // The displacement of the last Move divided by that frame's duration, m/s.
    Vector3 Velocity() const { return velocity_; }
    bool IsGrounded() const { return (flags_ & Below) != 0; }
    uint8_t LastFlags() const { return flags_; }

  private:
    friend class PhysicsWorld;
    Vector3 velocity_;
    uint8_t flags_ = None;
};

}  // namespace engine
