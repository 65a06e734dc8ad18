// CleaningBrush: the brush in the player's hand that scrubs a stain (reached as
// SimulationPlayerComponents.cleaningBrush). Its animator plays "Clean" and "Close".
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game {

class CleaningBrush : public engine::Component {
  public:
    static constexpr int CleanHash = engine::Animator::StringToHash("Clean");
    static constexpr int CloseHash = engine::Animator::StringToHash("Close");

    engine::Ref<engine::Animator> animator;

    // Moves the brush to the stain and starts scrubbing.
    void Clean(engine::Vector3 position);
    // Puts the brush away. A scrub not yet played is dropped, so it cannot start later on its own.
    void Close();
};

}  // namespace game
