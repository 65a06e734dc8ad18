// The game's pictograms, drawn in code and registered with the runtime's icon registry
// (engine/ui/icons.h) by name: the kitchen and its food, the interface, people and places.
#pragma once

namespace game {

// Registers every icon; calling it again does nothing. RegisterScenes calls it, so every scene
// the game builds finds its icons.
void RegisterGameIcons();

namespace icons {
void RegisterKitchenIcons();
void RegisterInterfaceIcons();
void RegisterPeopleAndPlaceIcons();
}  // namespace icons

}  // namespace game
