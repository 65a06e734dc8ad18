// The layer the look ray tests, for upkeep stations that switch themselves in and out of
// targeting: the game registry's value, or its default in a scene without the registry.
#pragma once

#include "frame/registries.h"

namespace game {

inline int InteractableLayer() {
    constexpr int kRegistryDefaultLayer = 15;  // SimulationGameComponents::interactableObjectLayer
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->interactableObjectLayer : kRegistryDefaultLayer;
}

}  // namespace game
