/*
 * Stores the creating pool in each new copy's TakeFinalFoodPlate; a copy in which no such
 * component is found stays as it is.
 */
#include "kitchen/plate_pools.h"

#include "kitchen/take_final_food_plate.h"

namespace game {

void SpagettiPool::ObjectCreated(engine::GameObject& copy) {
    if (auto* plate = copy.GetComponentInChildren<TakeFinalFoodPlate>(true)) plate->pool = this;
}

void SteakPool::ObjectCreated(engine::GameObject& copy) {
    if (auto* plate = copy.GetComponentInChildren<TakeFinalFoodPlate>(true)) plate->pool = this;
}

}  // namespace game
