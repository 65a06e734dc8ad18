// The scene layers (0..31) the restaurant uses.
#pragma once

#include "frame/interactable_layer.h"

namespace game::scene {

inline constexpr int kGroundLayer = 0;  // floors, walls, furniture: what the body stands on and bumps into
inline constexpr int kGlassLayer = 1;   // window panes: solid, but labels behind them stay visible
inline constexpr int kVolumeLayer = 2;  // contact volumes of doors: neither drawn nor touched by fingers
inline constexpr int kPlayerLayer = 8;  // the player's body
inline constexpr int kInteractableLayer = kInteractableObjectLayer;  // stations the look ray tests
inline constexpr int kPlacementLayer = 23;  // floor-placement images, seen only while placing

}  // namespace game::scene
