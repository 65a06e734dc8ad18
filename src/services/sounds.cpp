/*
 * Gives each effect the scene left without a clip a synthesised one, looked up by name when the
 * component is created.
 */
#include "services/sounds.h"

#include "engine/audio/synth.h"
#include "services/game_sounds.h"

namespace game {

void Sounds::OnCreate() {
    FillMissingClips();
}

void Sounds::FillMissingClips() {
    // The field names are the synthesiser's clip names.
    struct Named {
        // Points at the member itself, so the new clip lands in the component.
        Sound* sound;
        const char* name;
    };
    const Named all[] = {{&cash, "cash"},
                         {&coin, "coin"},
                         {&furniturePlaced, "furniturePlaced"},
                         {&newFoodToPlate, "newFoodToPlate"},
                         {&newPlateToTray, "newPlateToTray"},
                         {&uiClick, "uiClick"}};
    // Must come before the loop, since Clip finds the recipes by name.
    RegisterGameSounds();
    for (const Named& n : all) {
        if (!n.sound->clip) n.sound->clip = engine::Synth::Clip(n.name);
    }
}

}  // namespace game
