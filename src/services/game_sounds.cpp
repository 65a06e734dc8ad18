/*
 * Holds one table of sounds, each with its name, the function that builds it and whether it loops.
 * GameSounds hands out a view of the table, and RegisterGameSounds passes its rows to the
 * synthesiser.
 */
#include "services/game_sounds.h"

#include <array>

#include "services/synth_clips.h"

namespace game {

namespace {

constexpr std::array kSounds = {
    GameSound{"cash", synth::MakeCash, false},
    GameSound{"coin", synth::MakeCoin, false},
    GameSound{"furniturePlaced", synth::MakeFurniturePlaced, false},
    GameSound{"newFoodToPlate", synth::MakeNewFoodToPlate, false},
    GameSound{"newPlateToTray", synth::MakeNewPlateToTray, false},
    GameSound{"uiClick", synth::MakeUiClick, false},
    GameSound{"bell", synth::MakeBell, false},
    GameSound{"doorBell", synth::MakeDoorBell, false},
    GameSound{"chime", synth::MakeChime, false},
    GameSound{"chatter", synth::MakeChatter, true},
    GameSound{"ambience", synth::MakeAmbience, true},
    GameSound{"sizzle", synth::MakeSizzle, true},
    GameSound{"boil", synth::MakeBoil, true},
    GameSound{"water", synth::MakeWater, true},
};

}  // namespace

std::span<const GameSound> GameSounds() {
    // The table has static storage, so the view stays valid.
    return kSounds;
}

void RegisterGameSounds() {
    // A static local is initialised once, even with calls from several threads, so later calls
    // skip the loop.
    static const bool registered = [] {
        for (const GameSound& sound : kSounds) engine::Synth::Register(sound.name, sound.build, sound.loop);
        return true;
    }();
    (void)registered;
}

}  // namespace game
