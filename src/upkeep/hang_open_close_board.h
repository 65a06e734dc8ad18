// HangOpenCloseBoard: the hook at the entrance where the onboarding's carried sign is hung. The
// sign jumps onto the hook; once it has arrived the onboarding step hears of it and the hook's
// interaction goes for good. A hook whose step was already completed hides itself at creation.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class HangOpenCloseBoardOnboarding;

class HangOpenCloseBoard : public InteractableObject {
  public:
    static constexpr float kJumpHeight = 1.0f;  // units
    static constexpr int kJumps = 1;
    static constexpr float kMoveSeconds = 1.0f;  // the jump and the turn, scaled time

    engine::Ref<HangOpenCloseBoardOnboarding> hangOpenCloseBoardOnboarding;
    engine::Ref<engine::GameObject> tutorialBoard;  // the sign carried in the onboarding
    engine::Ref<engine::GameObject> boardPoint;     // the hook

    bool ConditionForFrame() override { return true; }
    void OnCreate() override;
    void Interact() override;

    bool IsHanging() const { return hanging; }

  private:
    // Hook points of the onboarding (see the source).
    bool StepCompleted() const;
    void Hanged();
    bool hanging = false;
};

}  // namespace game
