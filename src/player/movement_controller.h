// MovementController: drives the player's character controller with a ground check, gravity, jumps
// and speed smoothing. Needs a CharacterController and a MoveInput on its own object (taken at
// creation). Looking is done by SimulationRotation alone; RotationSpeed is read from here.
//
// Each frame, in this order (nothing at all while `freeze` is set):
//   1. jump and gravity   vertical speed from the grounded state, the jump input and Gravity
//   2. ground check       a sphere of GroundedRadius at the body's position lowered by GroundedOffset
//   3. move               horizontal speed eased towards the target, then one Move of the controller
// `_speed` snaps to its target inside a band of 0.1 units/s, so it reaches exactly 0 once the input
// is released: stations accept a direct touch only then.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace engine {
class CharacterController;
}

namespace game {

class MoveInput;

class MovementController : public engine::Component {
  public:
    float MoveSpeed = 4.0f;           // walking speed, units per second
    float UpgradedSpeed = 0.0f;       // scene value: added to the target speed
    float SprintSpeed = 6.0f;         // speed while the sprint input is set, units per second
    float RotationSpeed = 1.0f;       // degrees of look per unit of finger travel (SimulationRotation)
    float SpeedChangeRate = 10.0f;    // acceleration factor: the speed closes dt x this of the gap a frame
    float JumpHeight = 1.2f;          // units
    float Gravity = -15.0f;           // units per second squared
    float JumpTimeout = 0.1f;         // seconds before another jump may start
    float FallTimeout = 0.15f;        // seconds of falling before the body counts as falling
    bool Grounded = true;             // result of the ground check
    float GroundedOffset = -0.14f;    // vertical offset of the ground-check sphere, units (lowered by it)
    float GroundedRadius = 0.5f;      // radius of the ground-check sphere, units
    uint32_t GroundLayers = 0;        // scene value: layer mask of what counts as ground
    float _speed = 0.0f;              // current horizontal speed, units per second
    float _verticalVelocity = 0.0f;   // units per second, up positive
    float _terminalVelocity = 53.0f;  // gravity accelerates only while the vertical speed is below it
    float _jumpTimeoutDelta = 0.0f;   // seconds
    float _fallTimeoutDelta = 0.0f;   // seconds
    // Kept for moves made by code; the look keeps its own smoothing velocities.
    float _rotationVelocity = 0.0f;
    bool freeze = false;  // while true the controller does nothing and the touch handlers ignore input

    void OnCreate() override;
    void OnUpdate() override;

    // Zeroes the timers, speeds and velocities and sets Grounded; used after the body was moved by
    // code (a kitchen side, the counter, onboarding steps).
    void ResetZero();

    // The character controller and move input taken at creation (null when the object has none).
    engine::CharacterController* Controller() const;
    MoveInput* Input() const;

  private:
    void JumpAndGravity(float dt);
    void GroundedCheck();
    void Move(float dt);

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<MoveInput> input;
};

}  // namespace game
