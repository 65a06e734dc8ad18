// MoneyValues: two amounts tuned in the scene (reached as SimulationSceneComponents.moneyValues).
#pragma once

#include "engine/core/world.h"

namespace game {

class MoneyValues : public engine::Component {
  public:
    float moneyToEarn_Dirt = 0.0f;          // dollars paid for each dirt spot the player cleans
    float moneyToPay_BuyRestaurant = 0.0f;  // dollars added, sign included, when the restaurant is bought
};

}  // namespace game
