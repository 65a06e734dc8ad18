// SimulationRotation: the look area. Dragging a finger across its touch panel turns the body
// (`player`): vertical travel changes the pitch inside [minYAngle, maxYAngle], horizontal travel
// the yaw, RotationSpeed degrees per canvas unit (the movement controller's field), both smoothed
// with critically damped smoothing over smoothTime. Each drag event uses only the travel since the
// previous one, so the view stops the moment the finger rests.
//
// The yaw is kept unwrapped (it may pass 180 or 360 and go on), so crossing behind the player never
// jumps; the body's rotation is set from (pitch, yaw, 0) after every drag event. Pitch grows when
// looking down: a swipe downwards raises it.
//
// One finger turns the view; other fingers on the panel are passed over until it lifts. While the
// movement controller is frozen, downs and drags are ignored; the finger's up still ends the
// swipe, so `rotationActive` cannot stay raised (it would make every station ignore taps).
#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {
class RectTransform;
}

namespace game {

class MovementController;

class SimulationRotation : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> containerRect;  // the touch panel
    engine::Ref<engine::RectTransform> handleRect;     // optional marker shown under the finger
    float minYAngle = -60.0f;             // scene value: lowest pitch, degrees (negative looks up)
    float maxYAngle = 60.0f;              // scene value: highest pitch, degrees (positive looks down)
    float smoothTime = 0.02f;             // scene value: seconds the smoothing takes to close most of a step
    engine::Vector2 pointerDownPosition;  // the finger at the previous event, panel-local units
    engine::Vector2 currentPointerPosition;  // the finger now, panel-local units
    engine::Ref<engine::GameObject> player;  // the body turned
    // Optional child of the body at eye height carrying the camera. When set, the body turns only
    // about the vertical and this pivot takes the pitch: a body pitched as a whole would swing an
    // eye 1.6 m up by 1.4 m around the feet when looking down 60 degrees, and tilt its capsule.
    engine::Ref<engine::GameObject> pitchPivot;
    engine::Ref<MovementController> movementController;  // its freeze and RotationSpeed; unset, no turn
    float currentRotationX = 0.0f;                       // pitch, degrees
    float currentRotationY = 0.0f;                       // yaw, degrees, unwrapped
    float velocityX = 0.0f;                              // smoothing velocities, degrees per second
    float velocityY = 0.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Takes pitch and yaw from the body's present orientation, each in (-180, 180], and forgets the
    // finger and the smoothing: the next swipe continues from a turn made by code.
    void ResetForOnboarding();

    // Scripted play and code turns: sets pitch (clamped to the limits) and yaw at once and turns the
    // body; smoothing velocities are zeroed.
    void SetLook(float pitchDegrees, float yawDegrees);
    // Turns the body so that `eye` (the camera, carried by the body) looks at `worldPoint`, within
    // the pitch limits. The camera may sit off the body's pivot, so the turn is refined a few times.
    void LookAtPoint(engine::Vector3 worldPoint, const engine::Transform& eye);

    static constexpr int kNoPointer = -1;
    int ActivePointer() const { return activePointer; }

  private:
    bool Frozen() const;
    void ApplyToBody();
    void EndSwipe(bool hideHandle);
    void SetRotationActive(bool value);

    int activePointer = kNoPointer;
    bool hideHandleOnEnable = false;
};

}  // namespace game
