#include "kitchen/take_final_food_plate.h"

#include "frame/pool.h"

namespace game {

void TakeFinalFoodPlate::BackToPool() {
    if (Pool* home = pool.Get()) home->CloseObjectAndAddList(&GetGameObject());
}

}  // namespace game
