// TakeFinalFoodPlate: the station on the root of every finished plate. It knows the pool that owns
// it, so a plate can return itself once eaten or thrown away.
//
// Only the pool link and BackToPool exist so far; taking plates from the pass onto the tray, the
// ready and removing panels and the ticket marks come with the pass and dishes.
#pragma once

#include "engine/core/world.h"

namespace game {

class Pool;

class TakeFinalFoodPlate : public engine::Component {
  public:
    engine::Ref<Pool> pool;  // the steak or spaghetti plate pool that created this plate

    // Returns the plate to its pool.
    void BackToPool();
};

}  // namespace game
