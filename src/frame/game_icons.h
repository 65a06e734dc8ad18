// The game's pictograms, drawn in code and registered with the runtime's icon registry
// (engine/ui/icons.h) by name: the kitchen and its food, the interface, people and places. They sit
// in frame/ so that every folder (a catalogue checking the pictures it names, a panel) can make
// sure they are registered.
#pragma once

namespace game {

// Registers every icon; calling it again does nothing. RegisterScenes and the menu catalogue call
// it, so every scene the game builds and every picture a catalogue names finds its icon.
void RegisterGameIcons();

namespace icons {
void RegisterKitchenIcons();
void RegisterInterfaceIcons();
void RegisterPeopleAndPlaceIcons();
}  // namespace icons

}  // namespace game
