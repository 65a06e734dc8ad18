// BuyRestaurant: the sale board in front of the restaurant. Always framable; using it opens the sale
// panel through the onboarding step that buys the restaurant.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class BuyRestaurant : public InteractableObject {
  public:
    engine::Ref<engine::Component> buyRestaurantOnboarding;  // implements BuyRestaurantStep

    bool ConditionForFrame() override { return true; }
    void Interact() override;
};

}  // namespace game
