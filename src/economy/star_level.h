// StarLevel: one entry of the level table (scene data); entry i belongs to level i + 1. ExpValues:
// the experience a ready dish earns (SimulationSceneComponents.expValues).
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace game {

struct StarLevel {
    int16_t exp = 0;    // experience needed to pass this level (an increment, not a running total)
    uint8_t token = 0;  // tokens shown on the reward panel (never credited)
    int16_t money = 0;  // dollars paid on the reward panel
};

class ExpValues : public engine::Component {
  public:
    uint8_t expToEarn_ReadyFood = 0;  // experience per dish the bell sends to the pass (scene value)
};

}  // namespace game
