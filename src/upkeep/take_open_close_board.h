// TakeOpenCloseBoard: the onboarding's sign lying by the entrance. Interacting picks it up: it is
// parented to the player's carry point and jumps into the hand, and the onboarding step hears of it
// when it has arrived.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class TakeOpenCloseBoardOnboarding;

class TakeOpenCloseBoard : public InteractableObject {
  public:
    static constexpr engine::Vector3 kCarryOffset{0.0f, 0.2f, 0.0f};  // local, at the carry point
    static constexpr float kJumpHeight = 1.0f;                        // units
    static constexpr int kJumps = 1;
    static constexpr float kMoveSeconds = 1.0f;  // the jump and the turn, scaled time

    engine::Ref<engine::GameObject> stackPoint;  // the player's carry point
    engine::Ref<TakeOpenCloseBoardOnboarding> takeOpenCloseBoardOnboarding;

    bool ConditionForFrame() override { return true; }
    void Interact() override;

    // Picked up (from the first Interact on).
    bool IsTaken() const { return taken; }

  private:
    // Hook point of the onboarding (see the source).
    void Took();
    bool taken = false;
};

}  // namespace game
