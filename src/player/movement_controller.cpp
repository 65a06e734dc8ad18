#include "player/movement_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "player/move_input.h"

namespace game {

namespace {
// Inside this band around the target (units per second) the speed takes the target at once.
constexpr float kSpeedOffset = 0.1f;
// The speed is kept to this many decimals so that it settles on exact values.
constexpr int kSpeedDecimals = 3;
// Vertical speed held while grounded, units per second: keeps the body pressed to the floor.
constexpr float kGroundedVerticalVelocity = -2.0f;
}  // namespace

void MovementController::OnCreate() {
    controller = GetComponent<engine::CharacterController>();
    input = GetComponent<MoveInput>();
    ResetZero();
}

engine::CharacterController* MovementController::Controller() const {
    return controller.Get();
}

MoveInput* MovementController::Input() const {
    return input.Get();
}

void MovementController::ResetZero() {
    _jumpTimeoutDelta = 0.0f;
    _fallTimeoutDelta = 0.0f;
    _speed = 0.0f;
    _rotationVelocity = 0.0f;
    _verticalVelocity = 0.0f;
    Grounded = true;
}

void MovementController::OnUpdate() {
    if (freeze) return;
    const float dt = engine::Time::DeltaTime();
    if (MoveInput* in = input.Get()) in->Refresh();
    JumpAndGravity(dt);
    GroundedCheck();
    Move(dt);
}

void MovementController::JumpAndGravity(float dt) {
    MoveInput* in = input.Get();
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        if (_verticalVelocity < 0.0f) _verticalVelocity = kGroundedVerticalVelocity;
        if (in && in->jump && _jumpTimeoutDelta <= 0.0f) {
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
        }
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
        // No jump starts in the air: a press there is dropped, not kept for the landing.
        if (in) in->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void MovementController::GroundedCheck() {
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 sphere{position.x, position.y - GroundedOffset, position.z};
    Grounded = engine::Physics::CheckSphere(sphere, GroundedRadius, GroundLayers);
}

void MovementController::Move(float dt) {
    MoveInput* in = input.Get();
    const engine::Vector2 move = in ? in->move : engine::Vector2::Zero();
    const bool hasInput = move != engine::Vector2::Zero();

    float targetSpeed = (in && in->sprint ? SprintSpeed : MoveSpeed) + UpgradedSpeed;
    if (!hasInput) targetSpeed = 0.0f;

    engine::CharacterController* body = controller.Get();
    const float currentSpeed = body ? body->Velocity().Horizontal().Length() : 0.0f;
    const float strength = in && in->analogMovement ? move.Length() : 1.0f;

    if (currentSpeed < targetSpeed - kSpeedOffset || currentSpeed > targetSpeed + kSpeedOffset) {
        const float eased = engine::math::Lerp(currentSpeed, targetSpeed * strength, dt * SpeedChangeRate);
        _speed = engine::RoundDecimalsHalfEven(eased, kSpeedDecimals);
    } else {
        _speed = targetSpeed;
    }

    // Walk on the level whatever the pitch: the look turns the whole body, and a forward that
    // points up or down would lift the body off the floor or slow it down. The body never rolls,
    // so its right axis is level and the level forward follows from it.
    engine::Vector3 direction;
    if (hasInput) {
        const engine::Vector3 right = GetTransform().Right().Horizontal().Normalized();
        const engine::Vector3 forward = engine::Cross(right, engine::Vector3::Up());
        direction = (right * move.x + forward * move.y).Normalized();
    }
    if (!body) return;
    body->Move(direction * (_speed * dt) + engine::Vector3{0.0f, _verticalVelocity * dt, 0.0f});
}

}  // namespace game
