// SauceBox: on boxes of toppings; how much stock one item of the box adds in the kitchen.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class SauceBox : public engine::Component {
  public:
    uint8_t sauceValuePerOneObject = 1;  // units of topping stock per item
};

}  // namespace game
