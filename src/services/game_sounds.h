// The game's sounds, made in code and registered with the synthesiser (engine::Synth) by name.
//
// One-shots: cash, coin, furniturePlaced, newFoodToPlate, newPlateToTray, uiClick, bell, doorBell,
// chime. Loops (seamless when played with loop on): chatter (~4 s), ambience (16 s of music),
// sizzle, boil, water. Building all of them takes about 0.2 s in a release build (the music loop
// is half of it), which is why the boot scene prewarms them.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/synth.h"

namespace game {

struct GameSound {
    std::string_view name;
    engine::Synth::Builder build;
    bool loop;
};

// Every sound of the game, in a fixed order.
std::span<const GameSound> GameSounds();
// Registers every sound with engine::Synth; calling it again does nothing. The scenes' registration
// and the sound holder call it, so a clip is never asked for before its recipe exists.
void RegisterGameSounds();

}  // namespace game
