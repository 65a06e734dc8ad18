// TomatoSaucePouring: the sauce being poured over a plate: shown, it fires "Pour"; hidden, "Reset".
#pragma once

#include "engine/core/world.h"

namespace engine {
class Animator;
}

namespace game {

class TomatoSaucePouring : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
