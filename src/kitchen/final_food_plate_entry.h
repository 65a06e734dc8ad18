// FinalFoodPlateEntry: the drop station on each pass slot. While its slot is empty, the player can
// put the first plate of the tray back on it; a dirty plate is never put on the pass.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace engine {
class Collider;
}

namespace game {

class FinalFoodPlateEntry : public InteractableObject {
  public:
    static constexpr float kJumpHeight = 0.25f;  // units
    static constexpr int kJumps = 1;
    static constexpr float kMoveSeconds = 1.0f;  // the jump and the turn, scaled time

    engine::Ref<engine::Collider> collider;  // the slot's own contact shape

    bool ConditionForFrame() override { return true; }
    bool DoYouHavePlate() const { return GetTransform().ChildCount() > 0; }
    // Puts the tray's first plate here when the slot is empty.
    void Interact() override;
    // A finished plate (one with a TakeFinalFoodPlate) is parented here and lands in 1 s; when it
    // has turned to the slot, the pass counts it, it becomes takeable and its ticket loses the
    // in-tray mark, and the tray hides if it is now empty. Anything else is ignored.
    void TakePlate(engine::GameObject* plate);

    // The slot leaves targeting (default layer, collider off) / comes back (frame closed).
    void MakeThisUnInteractable();
    void MakeThisInteractable();
};

}  // namespace game
