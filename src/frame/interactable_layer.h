// The interactable layer, defined once: a station whose object is on it is what the look ray
// targets; a station taken out of targeting goes to kUntargetableLayer. Objects spawned, loaded or
// placed at run time go onto InteractableLayer(), the game registry's interactableObjectLayer
// (kInteractableObjectLayer unless the scene gives another).
#pragma once

#include <cstdint>

namespace game {

inline constexpr uint8_t kInteractableObjectLayer = 15;  // scene layers are 0..31
inline constexpr uint8_t kUntargetableLayer = 0;

// The registry's layer, or kInteractableObjectLayer in a scene without the game registry.
int InteractableLayer();

}  // namespace game
