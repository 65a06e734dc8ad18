// ServicePointEntry: the counter station. Using it steps the player behind the counter: the view
// goes to the counter camera at once and, kEnterSeconds later, the body stands at playerPoint and
// the counter opens (the payment screen the player left, or the counter itself).
#pragma once

#include "player/interactable_object.h"

namespace game {

class MovementController;
class ServicePointManager;
class SimulationRotation;

class ServicePointEntry : public InteractableObject {
  public:
    static constexpr float kEnterSeconds = 2.0f;  // from the tap to standing at the counter
    static constexpr float kBoxMessageSeconds = 3.0f;
    static constexpr const char* kBoxMessage = "You can't enter kitchen with a box in your hand";
    static constexpr const char* kEntered = "PlayerEnteredTheComputer";

    engine::Ref<ServicePointManager> servicePoint;
    engine::Ref<engine::GameObject> playerPoint;  // where the player's body stands at the counter
    engine::Ref<MovementController> movementController;
    engine::Ref<SimulationRotation> rotationScript;

    // Only while nobody stands at the counter and no payment screen is open.
    bool ConditionForFrame() override;
    void Interact() override;
    // The body arrives at the counter (kEnterSeconds after Interact).
    void PlayerEnteredTheComputer();
};

}  // namespace game
