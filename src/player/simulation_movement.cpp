#include "player/simulation_movement.h"

#include "engine/ui/rect_transform.h"
#include "player/movement_controller.h"
#include "player/ui_place.h"
#include "player/world_touch.h"

namespace game {

namespace {
// Output and knob offsets are capped at a unit vector: full speed, the ring's edge.
constexpr float kMaxOutputLength = 1.0f;
}  // namespace

bool SimulationMovement::Frozen() const {
    const MovementController* controller = movementController.Get();
    return controller && controller->freeze;
}

void SimulationMovement::OnCreate() {
    if (engine::RectTransform* ring = joystickBG.Get()) ring->GetGameObject().SetActive(false);
    // The touch system now, with the scene, rather than at the first finger in play.
    WorldTouch::Of(GetGameObject().GetWorld());
}

void SimulationMovement::OnDisable() {
    if (activePointer == kNoPointer) return;
    // Hidden with its panel: the ring goes with it, and switching the ring off in the middle of
    // its own panel's deactivation would skip its widgets' disable step. Hide it on the way back.
    const bool hideRingNow = GetGameObject().ActiveInHierarchy();
    Release(hideRingNow);
    hideRingOnEnable = !hideRingNow;
}

void SimulationMovement::OnEnable() {
    if (!hideRingOnEnable) return;
    hideRingOnEnable = false;
    if (engine::RectTransform* ring = joystickBG.Get()) ring->GetGameObject().SetActive(false);
}

void SimulationMovement::OnPointerDown(const engine::PointerEventData& event) {
    if (Frozen() || activePointer != kNoPointer) return;
    activePointer = event.pointerId;
    // The station under the finger hears the touch before the joystick moves anything. It may hide
    // the controls (an on-object button): then this touch is over for the joystick.
    WorldTouch::Of(GetGameObject().GetWorld()).Down(event);
    if (activePointer != event.pointerId || !IsActiveAndEnabled()) return;

    if (engine::RectTransform* container = containerRect.Get()) {
        container->ScreenPointToLocal(event.screenPixels, pointerDownPosition);
    }
    if (engine::RectTransform* ring = joystickBG.Get()) {
        ring->GetGameObject().SetActive(true);
        PlaceAtScreenPoint(*ring, event.screenPixels);
        // The drag below reads the ring's rectangle where it now stands.
        engine::RectTransform::ForceLayout();
    }
    OnDrag(event);
}

void SimulationMovement::OnDrag(const engine::PointerEventData& event) {
    if (Frozen() || event.pointerId != activePointer) return;

    if (engine::RectTransform* ring = joystickBG.Get()) {
        engine::Vector2 local;
        const engine::Vector2 half = ring->Rect().Size() * 0.5f;
        if (half.x > 0.0f && half.y > 0.0f && ring->ScreenPointToLocal(event.screenPixels, local)) {
            inputVector = engine::Vector2{local.x / half.x, local.y / half.y}.ClampedLength(kMaxOutputLength);
        } else {
            inputVector = engine::Vector2::Zero();
        }
        if (engine::RectTransform* knob = joystickHandle.Get()) {
            knob->anchoredPosition = {inputVector.x * half.x, inputVector.y * half.y};
        }
    }

    if (engine::RectTransform* container = containerRect.Get()) {
        container->ScreenPointToLocal(event.screenPixels, currentPointerPosition);
    }
    touchZoneOutputEvent.Raise(
        (currentPointerPosition - pointerDownPosition).ClampedLength(kMaxOutputLength));
}

void SimulationMovement::OnPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != activePointer) return;
    WorldTouch::Of(GetGameObject().GetWorld()).Up(event);
    Release(true);
}

void SimulationMovement::Release(bool hideRing) {
    activePointer = kNoPointer;
    currentPointerPosition = engine::Vector2::Zero();
    pointerDownPosition = engine::Vector2::Zero();
    inputVector = engine::Vector2::Zero();
    if (engine::RectTransform* knob = joystickHandle.Get()) knob->anchoredPosition = engine::Vector2::Zero();
    if (hideRing) {
        if (engine::RectTransform* ring = joystickBG.Get()) ring->GetGameObject().SetActive(false);
    }
    touchZoneOutputEvent.Raise(engine::Vector2::Zero());
}

}  // namespace game
