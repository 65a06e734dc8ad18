// SupplyBubble: a marker floating over a supply deposit point while the box in the player's hand
// is to be emptied there (OvenManager shows and hides the five bubbles). It bobs gently so that it
// catches the eye across the kitchen.
#pragma once

#include "engine/core/world.h"

namespace game {

class SupplyBubble : public engine::Component {
  public:
    float bobHeight = 0.06f;  // units above and below the rest height
    float bobSeconds = 1.2f;  // one full bob, scaled time (> 0)

    void OnEnable() override;
    void OnUpdate() override;

  private:
    engine::Vector3 rest;
    bool restTaken = false;
    float phase = 0.0f;  // seconds into the current bob
};

}  // namespace game
