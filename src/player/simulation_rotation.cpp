/*
 * Turns pointer travel into a pitch and a yaw held as plain degrees, and writes them to the body,
 * or to the body and its pivot. OnPointerDown claims one finger, OnDrag steps the angles and
 * applies them, and OnPointerUp or OnDisable releases the finger through EndSwipe. The held angles
 * are the source: the body's rotation is read back only in ResetForOnboarding, so code that turns
 * the body directly must call that afterwards, or the next drag overwrites its turn. SetLook and
 * LookAtPoint change the same angles without a finger.
 */
#include "player/simulation_rotation.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "player/movement_controller.h"
#include "player/ui_place.h"
#include "player/world_touch.h"

namespace game {

namespace {
// Angles read back from a rotation lie in [0, 360); above this they are taken as negative.
constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;
// The look's smoothing has no speed limit.
constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();
// LookAtPoint: refinements of the turn, and the error (degrees) at which it stops early.
constexpr int kLookIterations = 8;
constexpr float kLookTolerance = 0.01f;
// LookAtPoint: a target closer than this to the eye (metres) gives no direction.
constexpr float kMinLookDistance = 1e-3f;

// 350 read back becomes -10, which fits pitch limits such as -60 to 60; left at 350 it would clamp
// to the upper limit. Exactly 180 stays 180.
float ToSigned(float degrees) {
    return degrees > kHalfTurn ? degrees - kFullTurn : degrees;
}

// Yaw and pitch (degrees) of a direction: yaw clockwise from +Z seen from above, pitch positive down.
void Angles(engine::Vector3 d, float& yaw, float& pitch) {
    // For example (1, 0, 0) gives yaw 90, and (0, -1, 1) gives pitch 45. The square root is not
    // negative, so pitch stays within -90 to 90.
    yaw = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
    pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::math::kRad2Deg;
}
}  // namespace

bool SimulationRotation::Frozen() const {
    // An unset controller counts as not frozen: a press is still taken, but OnDrag then returns
    // without turning.
    const MovementController* controller = movementController.Get();
    return controller && controller->freeze;
}

void SimulationRotation::OnCreate() {
    if (engine::RectTransform* handle = handleRect.Get()) handle->GetGameObject().SetActive(false);
    ResetForOnboarding();
}

void SimulationRotation::OnEnable() {
    if (!hideHandleOnEnable) return;
    hideHandleOnEnable = false;
    if (engine::RectTransform* handle = handleRect.Get()) handle->GetGameObject().SetActive(false);
}

void SimulationRotation::OnDisable() {
    if (activePointer == kNoPointer) return;
    // Hidden with its panel: the marker goes with it (see SimulationMovement::OnDisable).
    const bool hideNow = GetGameObject().ActiveInHierarchy();
    // An object still active means only this component was switched off, so the marker is hidden
    // at once; otherwise hideHandleOnEnable leaves that to the next OnEnable.
    EndSwipe(hideNow);
    hideHandleOnEnable = !hideNow;
}

void SimulationRotation::ResetForOnboarding() {
    pointerDownPosition = engine::Vector2::Zero();
    currentPointerPosition = engine::Vector2::Zero();
    if (engine::GameObject* body = player.Get()) {
        const engine::Vector3 euler = body->GetTransform().EulerAngles();
        currentRotationX = ToSigned(euler.x);
        currentRotationY = ToSigned(euler.y);
        if (engine::GameObject* pivot = pitchPivot.Get()) {
            // With a pivot, ApplyToBody keeps the body's own pitch at 0, so the pitch to continue
            // from is the pivot's local one.
            currentRotationX = ToSigned(pivot->GetTransform().LocalEulerAngles().x);
        }
    }
    velocityX = 0.0f;
    velocityY = 0.0f;
}

void SimulationRotation::OnPointerDown(const engine::PointerEventData& event) {
    if (Frozen() || activePointer != kNoPointer) return;
    // Claimed before the station is told: if its handler hides this panel, OnDisable sees the
    // claim and clears it, which the check after the call detects.
    activePointer = event.pointerId;
    // The station under the finger hears the touch while no swipe is marked yet. It may hide the
    // controls (an on-object button): then this touch is over for the look area.
    WorldTouch::Of(GetGameObject().GetWorld()).Down(event);
    if (activePointer != event.pointerId || !IsActiveAndEnabled()) return;

    if (engine::RectTransform* container = containerRect.Get()) {
        container->ScreenPointToLocal(event.screenPixels, pointerDownPosition);
    }
    if (engine::RectTransform* handle = handleRect.Get()) {
        handle->GetGameObject().SetActive(true);
        PlaceAtScreenPoint(*handle, event.screenPixels);
    }
    SetRotationActive(true);
}

void SimulationRotation::OnDrag(const engine::PointerEventData& event) {
    if (Frozen() || event.pointerId != activePointer) return;
    const MovementController* controller = movementController.Get();
    if (!controller) return;
    if (engine::RectTransform* container = containerRect.Get()) {
        container->ScreenPointToLocal(event.screenPixels, currentPointerPosition);
    }
    const engine::Vector2 d = currentPointerPosition - pointerDownPosition;
    const float s = controller->RotationSpeed;
    const float dt = engine::Time::DeltaTime();

    // The limits apply to the target: at pitch 50, with d.y -100 and s 0.2, the raw target 70
    // becomes 60.
    const float pitchTarget = engine::math::Clamp(currentRotationX - d.y * s, minYAngle, maxYAngle);
    currentRotationX =
        engine::SmoothDamp(currentRotationX, pitchTarget, velocityX, smoothTime, kUnlimitedSpeed, dt);

    // Brings the step into (-180, 180] before it is added: -10 wraps to 350 and returns as -10.
    // currentRotationY itself is not wrapped.
    const float yawStep = ToSigned(engine::math::WrapAngle360(d.x * s));
    currentRotationY = engine::SmoothDamp(currentRotationY, currentRotationY + yawStep, velocityY, smoothTime,
                                          kUnlimitedSpeed, dt);

    ApplyToBody();
    pointerDownPosition = currentPointerPosition;
}

void SimulationRotation::OnPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != activePointer) return;
    // The station hears the up before EndSwipe clears rotationActive.
    WorldTouch::Of(GetGameObject().GetWorld()).Up(event);
    EndSwipe(true);
}

void SimulationRotation::EndSwipe(bool hideHandle) {
    activePointer = kNoPointer;
    if (engine::RectTransform* handle = handleRect.Get()) {
        handle->anchoredPosition = engine::Vector2::Zero();
        if (hideHandle) handle->GetGameObject().SetActive(false);
    }
    SetRotationActive(false);
}

void SimulationRotation::SetRotationActive(bool value) {
    if (SimulationSceneComponents* scene = SimulationSceneComponents::Instance())
        scene->rotationActive = value;
}

void SimulationRotation::ApplyToBody() {
    engine::GameObject* body = player.Get();
    if (!body) return;
    if (engine::GameObject* pivot = pitchPivot.Get()) {
        body->GetTransform().SetEulerAngles({0.0f, currentRotationY, 0.0f});
        pivot->GetTransform().SetLocalEulerAngles({currentRotationX, 0.0f, 0.0f});
    } else {
        body->GetTransform().SetEulerAngles({currentRotationX, currentRotationY, 0.0f});
    }
}

void SimulationRotation::SetLook(float pitchDegrees, float yawDegrees) {
    currentRotationX = engine::math::Clamp(pitchDegrees, minYAngle, maxYAngle);
    currentRotationY = yawDegrees;
    velocityX = 0.0f;
    velocityY = 0.0f;
    ApplyToBody();
}

void SimulationRotation::LookAtPoint(engine::Vector3 worldPoint, const engine::Transform& eye) {
    for (int i = 0; i < kLookIterations; ++i) {
        const engine::Vector3 toPoint = worldPoint - eye.Position();
        // Turns made by earlier passes are kept when this returns.
        if (toPoint.Length() < kMinLookDistance) return;
        float wantYaw = 0.0f, wantPitch = 0.0f, haveYaw = 0.0f, havePitch = 0.0f;
        Angles(toPoint, wantYaw, wantPitch);
        Angles(eye.Forward(), haveYaw, havePitch);
        // The shortest signed difference: from 170 to -170 it is 20, not -340, so the unwrapped
        // yaw simply moves on by 20.
        const float yawError = engine::math::DeltaAngle(haveYaw, wantYaw);
        const float pitchError = wantPitch - havePitch;
        if (std::fabs(yawError) < kLookTolerance && std::fabs(pitchError) < kLookTolerance) return;
        // Turning also moves an eye that sits off the pivot, so the next pass measures both errors
        // again. For a point beyond the pitch limits a pitch error remains, and the iteration
        // count ends the loop.
        SetLook(currentRotationX + pitchError, currentRotationY + yawError);
    }
}

}  // namespace game
