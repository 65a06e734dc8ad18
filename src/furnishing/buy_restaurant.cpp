/*
 * Passes a use of the sale board on to the linked onboarding step.
 */
#include "furnishing/buy_restaurant.h"

#include "furnishing/buy_shop_ui.h"

namespace game {

void BuyRestaurant::Interact() {
    InteractableObject::Interact();
    if (auto* step = dynamic_cast<BuyRestaurantStep*>(buyRestaurantOnboarding.Get())) step->OpenUI();
}

}  // namespace game
