// The scenes of the game in build order: 0 the boot scene, 1 the restaurant.
#pragma once

#include "engine/core/world.h"

namespace game {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// Registers both scenes with the world (and the game's icons and sounds with the runtime); the
// caller loads the boot scene.
void RegisterScenes(engine::World& world);

}  // namespace game
