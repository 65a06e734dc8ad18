// TargetLookControl: the look ray. Each frame while enabled, a ray from the player's camera along
// its forward (rayDistance long, colliders of targetLayer only) finds the station looked at.
//
// The frame logic runs only when the target changes: the station looked at before (the last one
// whose frame was opened or attempted) gets CloseFrame(), then the new one is asked
// ConditionForFrame() and, on true, gets OpenFrame(). So turning from A straight to B closes A and
// frames B in the same frame, and a station whose condition changes while it stays targeted opens
// or closes its own frame. A hit on a collider without a station counts as looking at nothing.
//
// SimulationPlayer switches this component off while a full-screen mode is open; the first frame
// after it is on again closes the last station's frame and re-frames whatever the ray hits.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class InteractableObject;

class TargetLookControl : public engine::Component {
  public:
    engine::Ref<engine::GameObject> playerCamera;  // the ray starts at its position, along its forward
    float rayDistance = 10.0f;                     // units
    uint32_t targetLayer = 0;                      // scene value: mask of the interactable layer
    engine::Ref<InteractableObject> interactableObjectLooking;      // targeted now, or nothing
    engine::Ref<InteractableObject> interactableObjectLastLooking;  // frame last opened or attempted

    void OnUpdate() override;

  private:
    void Target(InteractableObject* current);
    void LookAtNothing();
};

}  // namespace game
