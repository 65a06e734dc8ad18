#include "furnishing/buy_restaurant.h"

namespace game {

void BuyRestaurant::Interact() {
    InteractableObject::Interact();
}

}  // namespace game
