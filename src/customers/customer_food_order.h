// CustomerFoodOrder and CustomerFoodEntry: stations on a customer's body (a child of it; the
// outline is the body's). CustomerFoodOrder takes that one customer's order; CustomerFoodEntry
// serves it the dish from the player's tray. Both are targetable only while they have something
// to do and leave targeting once done.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class CustomerAI;

class CustomerFoodOrder : public InteractableObject {
  public:
    engine::Ref<CustomerAI> customer;  // taken from the parent at creation

    // Base creation; the customer from the parent, the interactable layer, the order icon, no
    // touch delay.
    void OnCreate() override;
    bool ConditionForFrame() override { return true; }
    // A ticket for the customer's dish, saved; `ordered` set; untargetable.
    void Interact() override;
    // Untargetable and unframed without taking the order.
    void Cancel();
};

class CustomerFoodEntry : public InteractableObject {
  public:
    engine::Ref<CustomerAI> customer;

    void OnCreate() override;
    bool ConditionForFrame() override { return true; }
    // The customer's dish from the player's tray, served; untargetable once served.
    void Interact() override;
};

}  // namespace game
